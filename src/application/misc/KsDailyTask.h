#pragma once

#include <functional>
#include <string>

#include "application/misc/CurrencyType.h"

namespace Kestrow::Application::Misc {

// One daily task (taskType 1) or one-off mission (other types), a row of "DailyTask", with its
// progress kept in the preference store under "task.{taskId}.complete" / ".state".
class KsDailyTask {
public:
    enum class TaskLogic : int {
        None = 0,
        MergedBall = 1,
        WatchAd = 2,
        OwnBall = 3,
        Games = 4,
        Diamond = 5,
        Score = 6,
        Jump = 7,
        Boost = 8,
        Count = 9,
    };
    enum class Behaviour : int { NONE = 0, GAMES = 1, PROGRESSIVE = 2, ONCE = 3 };

    // Where progress is stored. The defaults keep it in memory; the app points these at the
    // framework's Storage.
    struct Store {
        std::function<int(const std::string& key, int fallback)> getInt;
        std::function<void(const std::string& key, int value)> setInt;
        std::function<void()> save;
    };
    static Store& store();

    int oid = 0;
    int taskId = 0;
    int taskType = 0;
    int taskSubType = 0;
    TaskLogic taskLogic = TaskLogic::None;
    std::string taskName;
    std::string taskDesc;
    int acceptLevel = 0;
    int condType = 0;
    int needNum = 0;
    int cond2 = 0;
    CurrencyType awardType = CurrencyType::COIN;
    int awardNum = 0;
    std::string missionIcon;
    int state = 0;  // 0 in progress, 1 complete, 2 claimed
    int completeNum = 0;
    int completeCount2 = 0;

    const std::string& Name() const { return taskName; }
    const std::string& Desc() const { return taskDesc; }

    void Load();
    void Save(bool flush);
};

}  // namespace Kestrow::Application::Misc
