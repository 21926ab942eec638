#include "application/KsData.h"

#include <cmath>

#include "application/Controller.h"
#include "application/PersistData.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "framework/Times.h"

namespace Kestrow::Application {

namespace {
constexpr const char* kBest = "values.score.best";
constexpr const char* kEndlessBest = "values.score.endlessBest";
constexpr const char* kCurrency = "values.currency";
constexpr const char* kTicket = "values.ticket";
constexpr const char* kNextTickTime = "values.nextTickTime";
constexpr const char* kLevel = "values.level";
constexpr const char* kLevelTryCount = "values.levelTryCount";
constexpr const char* kLevelReviveCount = "values.levelReviveCount";
constexpr const char* kRankNotify = "ks.rank.notifyTime";
constexpr const char* kRankManual = "ks.rank.nextRankManualTime";
constexpr const char* kRankWiner = "ks.rank.winer";
constexpr const char* kRateDay = "rateShow.day";
constexpr float kEndlessDistance = 90000000.0f;
}  // namespace

KsData::AnalyticsHook& KsData::analytics() {
    static AnalyticsHook hook;
    return hook;
}

void KsData::send(const char* event, int value, int extra) {
    if (analytics()) analytics()(event, value, extra);
}

void KsData::Reset() {
    isGameWin = false;
    values.score.update = false;
    values.score.current = 0;
    values.score.best = Storage::GetInt(kBest, 0);
    values.score.endlessBest = Storage::GetInt(kEndlessBest, 0);
    values.currency = Storage::GetInt(kCurrency, 0);
    values.ticket = Storage::GetInt(kTicket, 0);
    values.nextTickTime = Storage::GetInt(kNextTickTime, 0);
    values.level = Storage::GetInt(kLevel, 0);
    values.levelTryCount = Storage::GetInt(kLevelTryCount, 0);
    values.levelReviveCount = Storage::GetInt(kLevelReviveCount, 0);
    if (values.level <= 0) values.level = 1;
    values.charactorRevivePostionZ = 0.0f;
    if (gameType == GameType::ENDLESS) {
        values.levelDistance = kEndlessDistance;
    } else {
        values.levelDistance = (std::sqrt(static_cast<float>(values.level)) - 1.0f) * 400.0f + 1200.0f;
    }
    if (Times::Now() >= values.nextTickTime) {
        if (values.ticket <= 1) values.ticket = 2;
        values.nextTickTime = Times::DayFirstSecond() + Times::Hours(24);
        Storage::SetInt(kTicket, values.ticket);
        Storage::SetInt(kNextTickTime, values.nextTickTime);
        Storage::Save();
    }
    UpdateData();
}

void KsData::SetUpReset() {
    Reset();
    values.rankNotifyTime = Storage::GetInt(kRankNotify, 0);
    values.nextRankManualTime = Storage::GetInt(kRankManual, 0);
    values.rankWiner = Storage::GetInt(kRankWiner, 0);
    values.rankEndTime = kRankEndTime;
}

void KsData::Load() {
    SetUpReset();
    values.colorIndex = 0;
}

void KsData::Save() {
    Storage::SetInt(kBest, values.score.best);
    Storage::SetInt(kEndlessBest, values.score.endlessBest);
    Storage::SetInt(kTicket, values.ticket);
    Storage::SetInt(kNextTickTime, values.nextTickTime);
    Storage::SetInt(kLevel, values.level);
    Storage::SetInt(kLevelTryCount, values.levelTryCount);
    Storage::SetInt(kLevelReviveCount, values.levelReviveCount);
    Storage::Save();
}

void KsData::OnMenu() {
    Save();
    Reset();
}

void KsData::OnGame() {
    Controller* root = Controller::instance;
    Controller::State previous = root ? root->p : Controller::State::NONE;
    if (previous == Controller::State::FINISH || previous == Controller::State::MENU) {
        Reset();
        resetTime = 0;
    } else if (previous == Controller::State::REVIVE) {
        resetTime += 1;
    }
}

void KsData::OnFinish() {
    Save();
}

void KsData::OnRevive() {
    Save();
}

void KsData::OnLose() {
    send("level fail", values.level, 100);
    values.levelTryCount += 1;
    if (gameType == GameType::ENDLESS && values.score.update)
        send("highest score", values.score.endlessBest, 0);
    Save();
}

void KsData::OnWin() {
    send("level complete", values.level, 100);
    send("highest level", values.level, 0);
    isGameWin = true;
    values.levelTryCount = 1;
    values.levelReviveCount = 0;
    values.charactorRevivePostionZ = 0.0f;
    resetTime = 0;
    values.level += 1;
    int c = Math::Random(0, 4);
    values.colorIndex = c == values.colorIndex ? (c + 1) % 5 : c;
    Save();
}

void KsData::UpdateGame() {
    OnScore(1);
    UpdateData();
}

void KsData::OnScore(int v) {
    Controller* root = Controller::instance;
    if (!root || root->state != Controller::State::GAME) return;
    values.score.current += v;
    int& best = gameType == GameType::ENDLESS ? values.score.endlessBest : values.score.best;
    if (!values.score.update && best < values.score.current) OnBest();
    best = std::max(values.score.current, best);
    UpdateData();
    // Daily tasks hear of the score once they exist.
}

void KsData::OnBest() {
    values.score.update = true;
    if (Controller::instance) Controller::instance->OnBest();
}

void KsData::OnGameCurrency(int v) {
    OnCurrency(2 * v);
}

void KsData::OnCurrency(int v) {
    if (Controller::instance && Controller::instance->dao) Controller::instance->dao->AddDiamond(v);
    UpdateData();
}

void KsData::addCharactorReviveDistance(float dis) {
    values.levelReviveCount += 1;
    Storage::SetInt(kLevelReviveCount, values.levelReviveCount);
    Storage::Save();
    values.charactorRevivePostionZ += dis - 50.0f;
}

bool KsData::CanAutoShowRankNotify() {
    int now = Times::Now();
    return now < values.rankEndTime && values.rankNotifyTime < now;
}

void KsData::ShowRankNotify() {
    values.rankNotifyTime = Times::Now() + 43200;
    Storage::SetInt(kRankNotify, values.rankNotifyTime);
}

void KsData::ShowRankNotifyManual() {
    values.nextRankManualTime = Times::Now() + 3600;
    Storage::SetInt(kRankManual, values.nextRankManualTime);
}

void KsData::AddRankFirstPrize() {
    values.rankWiner = 1;
    Storage::SetInt(kRankWiner, 1);
    Storage::Save();
}

bool KsData::AutoShowRate() {
    if (values.hasRate) return false;
    values.rateTipCount += 1;
    if (values.rateTipCount <= 3) return false;
    values.hasRate = true;
    Storage::SetInt(kRateDay, Times::DayInMonth());
    Storage::Save();
    return true;
}

void KsData::OnHome() {
    values.colorIndex = 0;
}

void KsData::BuyTicket() {
    values.ticket += 1;
    Storage::SetInt(kTicket, values.ticket);
    Storage::Save();
}

void KsData::UseTicket() {
    values.ticket -= 1;
    Storage::SetInt(kTicket, values.ticket);
    Storage::Save();
}

}  // namespace Kestrow::Application
