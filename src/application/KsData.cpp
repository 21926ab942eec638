/*
 * Keeps the player's counters and the figures of the current attempt in memory and moves the
 * lasting ones to and from Storage. The On... handlers follow the game's phases: Reset() rereads
 * the stored counters and clears the attempt, and Save() writes them back. Because Reset()
 * overwrites memory, anything worth keeping must be stored before it runs. Diamonds are the
 * exception: they are credited to the controller's record instead of being kept here.
 */
#include "application/KsData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "application/Controller.h"
#include "application/PersistData.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "platform/Log.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

float KsData::LevelDistance(int level) {
    // Grows with the square root of the level, so each step adds less: level 1 gives 1200, level 4
    // gives 1600 and level 9 gives 2000.
    return (std::sqrt(static_cast<float>(level)) - 1.0f) * 400.0f + 1200.0f;
}

void KsData::OnMenu() {
    // Has to precede Reset(), which rereads the counters from Storage and would otherwise lose a
    // new best.
    Save();
    Reset();
}

void KsData::OnGame() {
    using State = Controller::State;
    // Without a controller the state is NONE, which matches neither branch, so nothing is reset or
    // counted.
    State p = Controller::instance ? Controller::instance->p : State::NONE;
    if (p == State::FINISH || p == State::MENU) {
        Reset();  // a new attempt
        // Reset() leaves resetTime alone, so a new attempt clears it here.
        resetTime = 0;
    } else if (p == State::REVIVE) {
        resetTime = Math::SaturatingAdd(resetTime, 1);  // the run goes on
    }
}

void KsData::OnFinish() {
    Save();
}

void KsData::OnRevive() {
    Save();
}

void KsData::OnLose() {
    platform::analytics().levelFail(values.level, 100);
    values.levelTryCount = Math::SaturatingAdd(values.levelTryCount, 1);
    // score.update is true only if this attempt has beaten an earlier best, so an ordinary loss
    // reports no high score.
    if (gameType == GameType::ENDLESS && values.score.update) {
        platform::analytics().highestScore(values.score.endlessBest);
    }
    Save();
}

void KsData::OnWin() {
    // Both reports must come before the level is raised below, as they name the level just won.
    platform::analytics().levelComplete(values.level, 100);
    platform::analytics().highestLevel(values.level);
    isGameWin = true;
    // The next level starts at its first try.
    values.levelTryCount = 1;
    values.levelReviveCount = 0;
    values.charactorRevivePostionZ = 0.0f;
    resetTime = 0;
    values.level = Math::SaturatingAdd(values.level, 1);
    // A won level always changes the colour theme.
    int c = Math::Random(0, 4);
    // If the draw repeats the current colour, the next one is taken, wrapping at the end: 4
    // becomes (4 + 1) % 5 = 0.
    if (c == values.colorIndex) c = (c + 1) % 5;
    values.colorIndex = c;
    Save();
}

void KsData::UpdateGame() {
    OnScore(1);
    // OnScore() returns early outside the GAME state, so this call keeps the data refreshed then
    // too.
    UpdateData();
}

void KsData::SetUpReset() {
    Reset();
    values.rankNotifyTime = Storage::GetInt(kKeyRankNotifyTime, 0);
    values.nextRankManualTime = Storage::GetInt(kKeyNextRankManualTime, 0);
    values.rankWiner = Storage::GetInt(kKeyRankWiner, 0);
    // The end of the ranking is a constant, not a stored value, unlike the three lines above.
    values.rankEndTime = kRankEndTime;
}

void KsData::Load() {
    SetUpReset();
    values.colorIndex = 0;
}

void KsData::Reset() {
    isGameWin = false;
    values.score.update = false;
    values.score.current = 0;
    values.score.best = Storage::GetInt(kKeyScoreBest, 0);
    values.score.endlessBest = Storage::GetInt(kKeyScoreEndlessBest, 0);
    values.endlessBestDistance = Storage::GetInt(kKeyEndlessBestDistance, 0);
    values.currency = Storage::GetInt(kKeyCurrency, 0);
    values.ticket = Storage::GetInt(kKeyTicket, 0);
    values.nextTickTime = Storage::GetInt(kKeyNextTickTime, 0);
    values.level = Storage::GetInt(kKeyLevel, 0);
    values.levelTryCount = Storage::GetInt(kKeyLevelTryCount, 0);
    values.levelReviveCount = Storage::GetInt(kKeyLevelReviveCount, 0);
    // A store without a level yields 0, but levels count from 1. This must precede LevelDistance()
    // below, where a negative level would give NaN.
    if (values.level <= 0) values.level = 1;
    // Counters a damaged store may hold below zero; adding to them saturates anyway.
    for (int* counter : {&values.score.best, &values.score.endlessBest, &values.endlessBestDistance,
                         &values.ticket, &values.levelTryCount, &values.levelReviveCount}) {
        if (*counter < 0) {
            LOG_WARN("counters: a stored count of %d is below zero, using 0", *counter);
            *counter = 0;
        }
    }
    // Remembers the best from before the attempt, after negative counts were zeroed. OnScore()
    // needs it to tell a beaten record from a first score.
    values.score.startBest = gameType == GameType::ENDLESS ? values.score.endlessBest : values.score.best;
    values.charactorRevivePostionZ = 0.0f;
    values.gems = 0;
    values.distance = 0.0f;
    values.levelDistance = gameType == GameType::ENDLESS ? kEndlessDistance : LevelDistance(values.level);
    // Daily ticket refill; a player holding two or more keeps them.
    if (Times::Now() >= Times::FromStored(values.nextTickTime)) {
        // A count of 0 or 1 becomes 2; refills do not add up. The new due time, the end of the
        // current day, is stored at once together with the tickets, so a restart cannot refill
        // again on the same day.
        if (values.ticket <= 1) values.ticket = 2;
        values.nextTickTime = Times::ToStored(Times::DayFirstSecond() + Times::Hours(24));
        Storage::SetInt(kKeyTicket, values.ticket);
        Storage::SetInt(kKeyNextTickTime, values.nextTickTime);
        Storage::Save();
    }
    UpdateData();
}

// Leaves out the currency, which is only read in this class, and the ranking and rating keys,
// which their own methods write.
void KsData::Save() {
    Storage::SetInt(kKeyScoreBest, values.score.best);
    Storage::SetInt(kKeyScoreEndlessBest, values.score.endlessBest);
    Storage::SetInt(kKeyEndlessBestDistance, values.endlessBestDistance);
    Storage::SetInt(kKeyTicket, values.ticket);
    Storage::SetInt(kKeyNextTickTime, values.nextTickTime);
    Storage::SetInt(kKeyLevel, values.level);
    Storage::SetInt(kKeyLevelTryCount, values.levelTryCount);
    Storage::SetInt(kKeyLevelReviveCount, values.levelReviveCount);
    Storage::Save();
}

void KsData::OnScore(int v) {
    Controller* root = Controller::instance;
    if (!root || root->state != Controller::State::GAME) return;
    Score& s = values.score;
    s.current = Math::SaturatingAdd(s.current, v);
    // A reference, so the comparison and the update below both act on the best of the current
    // mode.
    int& b = gameType == GameType::ENDLESS ? s.endlessBest : s.best;
    // Once per attempt, and only over a best that was there: a first game sets the best quietly.
    if (!s.update && s.startBest > 0 && b < s.current) OnBest();
    // Must follow the check above: once the best is raised to the current score, b < s.current can
    // no longer hold and OnBest() would not fire. With a best of 10, reaching 11 calls OnBest()
    // and then stores 11 here.
    b = std::max(s.current, b);
    UpdateData();
    // The hook gets the points just added, not the total.
    if (hooks.taskScore) hooks.taskScore(v);
}

void KsData::OnBest() {
    values.score.update = true;
    if (Controller::instance) Controller::instance->OnBest();
}

void KsData::OnGameCurrency(int v) {
    values.gems = Math::SaturatingAdd(values.gems, v);
    // gems counts this attempt only and is cleared by Reset(), while the diamonds go to the
    // lasting record.
    OnCurrency(kDiamondsPerGem * v);
}

void KsData::OnDistance(float distance) {
    if (!(distance > values.distance)) return;  // NaN too
    values.distance = distance;
    if (gameType != GameType::ENDLESS) return;
    // The limit comes before the cast, since converting a float too large for int is undefined.
    // The constant rounds to 1,000,000,000 as a float, which still fits. Fractions are dropped:
    // 12.9 counts as 12.
    const int metres = static_cast<int>(std::min(distance, 999999999.0f));
    values.endlessBestDistance = std::max(values.endlessBestDistance, metres);
}

void KsData::OnCurrency(int v) {
    Controller* root = Controller::instance;
    if (root && root->dao) {
        root->dao->AddDiamond(v);
    } else {
        LOG_WARN("KsData: no hub record to credit %d diamonds to", v);
    }
    UpdateData();
}

void KsData::addCharactorReviveDistance(float dis) {
    values.levelReviveCount = Math::SaturatingAdd(values.levelReviveCount, 1);
    Storage::SetInt(kKeyLevelReviveCount, values.levelReviveCount);
    Storage::Save();
    // Adds up over several revives, each counting 50 less than the distance given: 300 adds 250.
    // Reset() and OnWin() set it back to 0.
    values.charactorRevivePostionZ += dis - 50.0f;
}

bool KsData::CanAutoShowRankNotify() const {
    const int64_t now = Times::Now();
    // Both comparisons are strict: the notice is due only after rankNotifyTime has passed and
    // before the ranking ends.
    return now < Times::FromStored(values.rankEndTime) && Times::FromStored(values.rankNotifyTime) < now;
}

void KsData::ShowRankNotify() {
    // 43,200 seconds, so the automatic notice stays quiet for the next 12 hours.
    values.rankNotifyTime = Times::ToStored(Times::Now() + 43200);
    Storage::SetInt(kKeyRankNotifyTime, values.rankNotifyTime);
}

void KsData::ShowRankNotifyManual() {
    values.nextRankManualTime = Times::ToStored(Times::Now() + 3600);
    Storage::SetInt(kKeyNextRankManualTime, values.nextRankManualTime);
}

void KsData::AddRankFirstPrize() {
    values.rankWiner = 1;
    Storage::SetInt(kKeyRankWiner, values.rankWiner);
    Storage::Save();
}

bool KsData::AutoShowRate() {
    if (values.hasRate) return false;
    values.rateTipCount = Math::SaturatingAdd(values.rateTipCount, 1);
    // The first three calls return false and the fourth returns true; after that hasRate ends the
    // matter at the top.
    if (values.rateTipCount <= 3) return false;
    values.hasRate = true;
    Storage::SetInt(kKeyRateShowDay, Times::DayInMonth());
    Storage::Save();
    return true;
}

void KsData::OnHome() {
    values.colorIndex = 0;
}

void KsData::BuyTicket() {
    values.ticket = Math::SaturatingAdd(values.ticket, 1);
    // Stored at once, because the next Reset() takes the ticket count from Storage.
    Storage::SetInt(kKeyTicket, values.ticket);
    Storage::Save();
}

void KsData::UseTicket() {
    // A count below zero would be a debt the player never took on.
    if (values.ticket <= 0) {
        LOG_WARN("KsData: UseTicket with no ticket left; nothing taken");
        return;
    }
    values.ticket = Math::SaturatingAdd(values.ticket, -1);
    Storage::SetInt(kKeyTicket, values.ticket);
    Storage::Save();
}

}  // namespace Kestrow::Application
