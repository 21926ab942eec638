#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "application/GameDataModel.h"
#include "framework/Event.h"

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application::Save {
class SaveWriter;
}

namespace Kestrow::Application {

// Holds the hub record: loads it once at start-up, saves it when asked, changes gold and
// diamonds and tells the on-screen counters. Main thread only.
class PersistData {
public:
    // What the record needs from outside; the root controller fills these at start-up. Unset
    // members fall back to the wall clock, a local random engine and a 50-ball list.
    struct Hooks {
        std::function<int64_t()> now;              // Times::Now()
        std::function<int(int, int)> random;       // Math::Random(min, max), both ends included
        std::function<int()> ballCount;            // KsConfig ballLst size
        std::function<Misc::KsBall*(int)> ballAt;  // KsConfig ballLst entry, or null
        // The engine's frame number; unset means no frame loop (every Save writes at once).
        std::function<long long()> frame;
        // Writes the file durably; unset means Save::SaveFile::WriteAtomic (tests stall the disk).
        std::function<bool(const std::filesystem::path&, std::span<const uint8_t>, std::string&)> writeFile;
    };
    // The coalesced save writes a changed record at most this often (seconds of play).
    static constexpr double kSaveInterval = 1.0;
    // How far (seconds of play) the file may fall behind before a due save waits for the disk.
    static constexpr double kMaxWriteLag = 3.0;

    // dataFolder: the platform's persistent data folder; the save lives in its "userData".
    explicit PersistData(std::string dataFolder, Hooks hooks = {});
    // Waits for the last write.
    ~PersistData();
    PersistData(const PersistData&) = delete;
    PersistData& operator=(const PersistData&) = delete;

    static inline Event<> OnGoldChange;
    static inline Event<> OnDiamondChange;
    static inline Event<> OnExpChange;
    static inline Event<> OnloadDataComplete;

    std::string GameFilePath;  // data folder + "/userData"
    std::string GameFileName;  // "/default.dat"
    GameDataModel GameData;
    bool hasLoad = false;
    Misc::KsBall* curSelBall = nullptr;  // ball list entry at GameData.selBall

    // Reads the save: the newest complete one of the file, its temporary and its backup, else a
    // new player's record. A file whose content is damaged is renamed aside, never deleted; a
    // file that cannot be read at all (permissions, I/O) is left in place and the session runs
    // on what could be read without ever writing over it. Every loaded value is range-checked.
    void Load();
    // Writes the record durably now (waiting for the disk). Returns false (and logs) when it
    // could not be written. A frame that already wrote the unchanged record does not write again.
    bool Save();
    // The record changed in a way the player would miss: the coalesced save picks it up. Gold,
    // diamond and experience changes through this class mark it on their own, and any change
    // of a stored field is noticed anyway; the call makes the intent plain and costs nothing.
    void MarkDirty() { dirty_ = true; }
    // Once a frame (the root's save scheduler): writes the record, off the main thread, when it
    // changed and the last write is kSaveInterval or more ago, and not in a frame that wrote.
    // `now` is seconds of play, `frame` the frame number.
    void SaveIfDue(double now, long long frame);
    // Going to the background, the end of the game: as Save(), and every coalesced write that
    // is still on its way is on disk when it returns.
    bool Flush();
    // Never writes the file: a second instance on the folder, or a save that could not be read.
    void SetReadOnly(bool readOnly, std::string why);
    bool Writable() const { return writable_; }
    // Completed writes of the file, for tests and benchmarks.
    long long Writes() const;
    // Waits until the background write (if any) is done, writing nothing itself.
    void WaitForWrites();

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
    enum class Attempt { Loaded, Missing, Unusable, Unreadable };
    struct Candidate {
        Attempt result = Attempt::Missing;
        GameDataModel record;
    };
    Candidate TryLoad(const std::filesystem::path& path, bool setAsideWhenDamaged);
    void ResolveSelectedBall();
    bool Write(bool wait, long long frame);
    Save::SaveWriter& Writer();

    std::string dataFolder_;
    Hooks hooks_;
    std::unique_ptr<Save::SaveWriter> writer_;
    std::filesystem::path writerPath_;
    std::vector<uint8_t> encodeBuffer_;
    GameDataModel lastSaved_;  // stored fields as last handed to the writer (or as loaded)
    bool dirty_ = false;
    bool writable_ = true;
    std::string notWritableWhy_;
    bool warnedNotWritable_ = false;
    long long writtenFrame_ = -1;
    double lastWriteAt_ = -1e300;
    double lastTick_ = 0;
};

}  // namespace Kestrow::Application
