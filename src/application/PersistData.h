#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "application/GameDataModel.h"
#include "framework/Event.h"

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application {

// Holds the hub record: loads it once at start-up, saves it when asked, changes gold and
// diamonds and tells the on-screen counters. Main thread only.
class PersistData {
public:
    // What the record needs from outside; the root controller fills these at start-up. Unset
    // members fall back to the wall clock, a local random engine and a 50-ball list.
    struct Hooks {
        std::function<int()> now;                  // Times::Now()
        std::function<int(int, int)> random;       // Math::Random(min, max), both ends included
        std::function<int()> ballCount;            // KsConfig ballLst size
        std::function<Misc::KsBall*(int)> ballAt;  // KsConfig ballLst entry, or null
    };

    // dataFolder: the platform's persistent data folder; the save lives in its "userData".
    explicit PersistData(std::string dataFolder, Hooks hooks = {});

    static inline Event<> OnGoldChange;
    static inline Event<> OnDiamondChange;
    static inline Event<> OnExpChange;
    static inline Event<> OnloadDataComplete;

    std::string GameFilePath;  // data folder + "/userData"
    std::string GameFileName;  // "/default.dat"
    GameDataModel GameData;
    bool hasLoad = false;
    Misc::KsBall* curSelBall = nullptr;  // ball list entry at GameData.selBall

    // Reads the save, falling back to its backup and then to a new player's record. A file
    // that cannot be read is renamed aside, never deleted.
    void Load();
    // Writes the record durably. Returns false (and logs) when it could not be written.
    bool Save();

    void AddGold(double n);
    void SubGold(double n);
    void AddDiamond(int n);
    void SubDiamond(int n);
    // level is capped at 50 and selBall follows it; the caller updates curSelBall.
    void UpgradeBallLv(int level);
    void OnUiGold();
    void OnUiDiamond();
    void OnUiExp();
    // Raises OnExpChange, OnGoldChange, OnDiamondChange, in this order.
    void ResetUi();

    // The record a new player starts with.
    GameDataModel CreateDefaultRecord() const;
    std::filesystem::path FilePath() const;

private:
    enum class Attempt { Loaded, Missing, Unusable };
    Attempt TryLoad(const std::filesystem::path& path);
    void ResolveSelectedBall();

    std::string dataFolder_;
    Hooks hooks_;
};

}  // namespace Kestrow::Application
