#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "application/misc/KsBall.h"
#include "application/misc/KsBooster.h"
#include "application/misc/KsBox.h"
#include "application/misc/KsDaily.h"
#include "application/misc/KsDailyTask.h"
#include "application/misc/KsDiamondItem.h"
#include "application/misc/KsLevelData.h"
#include "framework/TsvParser.h"
#include "platform/render/Material.h"

namespace platform {
class TextResources;
class Resources;
struct MeshData;
}  // namespace platform

namespace Kestrow::Application {

// A configuration table that cannot be used. Start-up stops on it; main prints what() and exits.
// line and column are 1-based, 0 when the problem is the whole file.
class ConfigError : public std::runtime_error {
public:
    ConfigError(std::string file, int line, int column, const std::string& problem);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }

private:
    std::string file_;
    int line_;
    int column_;
};

}  // namespace Kestrow::Application

namespace Kestrow::Application::Misc {

// The read-only game design data: balls, boxes, player levels, check-in days, boosters, tasks
// and ball meshes. Filled once by InitData() at start-up.
class KsConfig {
public:
    static constexpr int kBallCount = 50;
    static constexpr int kLevelCount = 50;
    static constexpr int OpenTimeItemLevel = 10;
    static constexpr int OpenSpinLevel = 5;
    static constexpr int SpinRecoverTime = 8;  // hours until the wheel's free spin comes back
    static constexpr int OpenFlyBufLevel = 5;

    static KsConfig& Instance();

    // Loads every table through platform::services().text and the device language from
    // DeviceLanguage(). Throws ConfigError when a table is missing or malformed.
    void InitData();
    void InitData(const platform::TextResources& text, std::string_view language);

    // 2^lv in single precision.
    static uint64_t CalExpByLv(int lv);
    // Usable parking places at player level lv.
    static int CalOpenPlaneCount(int lv);

    // Null when there is no mesh of that name.
    const platform::MeshData* GetMesh(const std::string& name) const;
    // Falls back to the mesh named "Character".
    const platform::MeshData* GetBallMesh(const std::string& name) const;
    // Meshes added here win; otherwise they come from the resource registry under
    // "BallParameters/meshs/<name>" and "BallParameters/ballMeshes/<name>".
    void AddMesh(const std::string& name, const platform::MeshData* mesh) { meshDic[name] = mesh; }
    void AddBallMesh(const std::string& name, const platform::MeshData* mesh) { ballMeshDic[name] = mesh; }

    static bool IsChinese(std::string_view language);
    // The device language ("English", "ChineseSimplified", "zh_CN" ...); set by the app.
    static std::function<std::string()>& DeviceLanguage();

    std::vector<KsBall> ballLst;
    std::vector<KsBox> boxLst;
    std::vector<KsLevelData> levelLst;
    std::vector<KsDaily> dailyLst;
    std::vector<KsBooster> moneyBoosterLst;
    std::vector<KsBooster> discountBoosterLst;
    // Rows of "DailyTask" split by type; the rows themselves are owned here and never move.
    std::vector<KsDailyTask*> dailyTasks;
    std::vector<KsDailyTask*> missions;
    std::map<std::string, const platform::MeshData*> meshDic;
    std::map<std::string, const platform::MeshData*> ballMeshDic;
    // The looks of an unlocked ball and of a locked one (a dark silhouette) in the ball views.
    platform::Material open;
    platform::Material unopen;
    TsvParser parser;
    bool isCh = false;

    static const char* const ballDescs[kBallCount];

private:
    KsConfig() = default;
    void clear();
    std::string language_;  // the one the tables were loaded for
    void loadBalls(const platform::TextResources& text);
    void loadBoxes(const platform::TextResources& text);
    void loadLevels(const platform::TextResources& text);
    void loadDaily();
    void loadBoosters();
    void loadTasks(const platform::TextResources& text);
    void loadMeshes(platform::Resources* resources);

    std::vector<std::unique_ptr<KsDailyTask>> taskRows_;
    platform::Resources* resources_ = nullptr;
};

}  // namespace Kestrow::Application::Misc
