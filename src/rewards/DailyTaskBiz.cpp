/*
 * Tracks task progress and pays the rewards. Run events go to the current Mission, whose values
 * ResetGameTask copies into gameTask, while hub events advance the rows listed in KsConfig
 * directly. A row's state goes from 0 (in progress) to 1 (complete) to 2 (claimed). InitData has
 * to run before the run events, NextMission or Save, because these use the mission without
 * checking for null.
 */
#include "rewards/DailyTaskBiz.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "platform/Log.h"

namespace Kestrow::Application {

using Misc::CurrencyType;
using Misc::KsConfig;

DailyTaskBiz::DailyTaskBiz() = default;
DailyTaskBiz::~DailyTaskBiz() = default;

void DailyTaskBiz::InitData() {
    loadGameTask();
}

void DailyTaskBiz::loadGameTask() {
    int stored = Storage::GetInt(Mission::kKeyIndex, 0);
    if (stored < 0) {
        LOG_WARN("tasks: stored mission index %d is negative; starting at the first mission", stored);
        stored = 0;
    }
    // Storage holds one less than the mission's number: a stored 4 builds Mission(5), and a
    // missing key gives Mission(1). Save() subtracts the 1 again.
    mission = std::make_unique<Mission>(stored + 1);
    gameTask = KsDailyTask{};
    gameTask.oid = gameTask.taskId = kGameTaskId;
    ResetGameTask();
}

// Copies the mission's values as they are now, so later progress needs another call to show in
// gameTask. It also overwrites a claimed state with 0 or 1.
void DailyTaskBiz::ResetGameTask() {
    if (!mission) return;
    const Mission& m = *mission;
    gameTask.taskDesc = m.GetDescription();
    gameTask.awardType = CurrencyType::DIAMOND;
    gameTask.awardNum = m.values.currency;
    gameTask.needNum = m.values.complete;
    gameTask.completeNum = m.values.start + m.values.current;
    gameTask.missionIcon = "task-1";
    gameTask.state = m.state == Mission::State::COMPLETE ? 1 : 0;
    const I18NManager& i18n = I18NManager::Instance();
    switch (m.type) {
        case Mission::Type::GAMES:
            gameTask.taskName = i18n.GetValue("Come on baby");
            break;
        case Mission::Type::CURRENCY:
            gameTask.taskName = i18n.GetValue("Diamond Brothers");
            break;
        case Mission::Type::SCORE:
            gameTask.taskName = i18n.GetValue("Scoring King");
            break;
        case Mission::Type::JUMP:
            gameTask.taskName = i18n.GetValue("You Jump,I Jump!");
            break;
        case Mission::Type::BOOST:
            gameTask.taskName = i18n.GetValue("Fast & Furious");
            break;
        default:
            gameTask.taskName = i18n.GetValue("Game master");
            break;
    }
}

bool DailyTaskBiz::inGame() {
    return Controller::instance && Controller::instance->state == Controller::State::GAME;
}

void DailyTaskBiz::OnGame() {
    mission->OnGame();
}

void DailyTaskBiz::OnFinish() {
    mission->OnFinish();
}

void DailyTaskBiz::OnCurrency(int value) {
    if (inGame()) mission->OnCurrency(value);
}

void DailyTaskBiz::OnScore(int value) {
    if (inGame()) mission->OnScore(value);
}

void DailyTaskBiz::OnJump(int value) {
    if (inGame()) mission->OnJump(value);
}

void DailyTaskBiz::OnBoost(int value) {
    if (inGame()) mission->OnBoost(value);
}

void DailyTaskBiz::NextMission() {
    int next = mission->GetIndex() + 1;
    // The old Mission is destroyed here, so pointers taken earlier from GetCurrentMission() must
    // not be used afterwards.
    mission = std::make_unique<Mission>(next);
    gameTask.state = 0;
    ResetGameTask();
    Save();
}

void DailyTaskBiz::SkipMission() {
    NextMission();
}

void DailyTaskBiz::Save() {
    Storage::SetInt(Mission::kKeyIndex, mission->GetIndex() - 1);
    Storage::Save();
}

bool DailyTaskBiz::CanClaim(const KsDailyTask& task) {
    // A row in state 0 with 10 of 10 passes, one with 9 of 10 does not. State 2 is refused, which
    // keeps a row from being paid twice.
    return task.state == 1 || (task.state == 0 && task.completeNum >= task.needNum);
}

void DailyTaskBiz::CompletedTask(KsDailyTask& task) {
    if (!CanClaim(task)) return;
    task.state = 2;
    // The reward reaches the saved record before the row is stored as claimed: a crash in
    // between may pay twice but never takes the reward away.
    Controller* root = Controller::instance;
    PersistData* dao = root ? root->dao : nullptr;
    if (!dao) {
        LOG_ERROR("tasks: no hub record to pay task %d into", task.taskId);
    } else if (task.awardType == CurrencyType::DIAMOND) {
        dao->AddDiamond(task.awardNum);
        dao->Save();
    } else if (task.awardType == CurrencyType::COIN) {
        dao->AddGold(task.awardNum);
        dao->Save();
    }
    task.Save(true);
    // Drops only the list's pointer, matched by address; the task object stays. Don't call this
    // while looping over missions.
    if (task.taskType == 2) std::erase(KsConfig::Instance().missions, &task);
}

DailyTaskBiz::Claim DailyTaskBiz::ClaimTask(KsDailyTask& task) {
    if (!CanClaim(task)) return Claim::NONE;
    // The cast makes negative types huge, so they count as one-off just like 2 and above; only 0
    // and 1 do not.
    bool oneOff = static_cast<unsigned>(task.taskType) > 1u;
    bool isGameTask = task.taskId == kGameTaskId;
    CompletedTask(task);
    if (oneOff) return Claim::MISSION_LIST;
    // Has to follow the payment: if task is gameTask itself, this replaces its award and claimed
    // state with the next mission's.
    if (isGameTask) NextMission();
    return Claim::ROW;
}

void DailyTaskBiz::dailyStep(KsDailyTask::TaskLogic logic) {
    for (KsDailyTask* task : KsConfig::Instance().dailyTasks) {
        // Finished and claimed rows are skipped, so with needNum 3 the third event completes the
        // row and a fourth changes nothing.
        if (task->taskLogic != logic || task->state != 0) continue;
        task->completeNum += 1;
        if (task->completeNum >= task->needNum) {
            task->state = 1;
            NoticeMissionComplete();
        }
        task->Save(true);
    }
}

void DailyTaskBiz::MergedBall() {
    dailyStep(KsDailyTask::TaskLogic::MergedBall);
}

void DailyTaskBiz::WatchAd() {
    dailyStep(KsDailyTask::TaskLogic::WatchAd);
}

void DailyTaskBiz::GetBall(int lv, int num) {
    bool changed = false;
    for (KsDailyTask* task : KsConfig::Instance().missions) {
        // The level must match exactly; a higher ball does not count.
        if (task->taskLogic != KsDailyTask::TaskLogic::OwnBall || task->state != 0 || task->condType != lv)
            continue;
        // The count may pass the goal: 2 of 3 plus 5 balls gives 7.
        task->completeNum += num;
        if (task->completeNum >= task->needNum) {
            task->state = 1;
            NoticeMissionComplete();
        }
        task->Save(false);
        changed = true;
    }
    if (changed) Storage::Save();
}

void DailyTaskBiz::NoticeMissionComplete() {
    // In other states the notice is dropped, not queued; the row's own state still records the
    // completion.
    if (Controller::instance && Controller::instance->state == Controller::State::MERGED) OnTaskBadge.raise();
}

bool DailyTaskBiz::NextDayReset(int& nextDayTime) {
    if (Times::Now() < Times::FromStored(nextDayTime)) return false;
    for (KsDailyTask* task : KsConfig::Instance().dailyTasks) {
        task->state = 0;
        task->completeNum = 0;
        task->Save(false);
    }
    Storage::Save();
    // Counted from the current day, not from the old nextDayTime, so several missed days cause one
    // reset, not one for each day.
    nextDayTime = Times::ToStored(Times::DayFirstSecond() + Times::Hours(24));
    return true;
}

}  // namespace Kestrow::Application
