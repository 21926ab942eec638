/*
 * Collects the state of a session into one report and writes it to a file. The engine's figures
 * come first, then the root controller's state with the saved record and the run counters, then
 * what the autoplay did. Parts that do not exist are left out, so a reader must expect missing
 * keys. The values are read from live objects, so the report has to be made while the engine, its
 * scene and the root controller still stand.
 */
#include "app/SessionReport.h"

#include <type_traits>
#include <vector>
#include "app/Autoplay.h"

#include "application/Controller.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "platform/Engine.h"
#include "platform/Report.h"
#include "platform/gl/GlRenderer.h"

namespace {

// Widens a number to one of two types, so that fields of many widths share one path into the
// report: floating-point values become double, the rest int64_t. A bool passed through here would
// come out as 0 or 1.
template <class T>
void putValue(platform::Report& report, const char* path, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        report.set(path, static_cast<double>(value));
    } else {
        report.set(path, static_cast<int64_t>(value));
    }
}

// Every stored field of the live record under its own name.
void addSave(platform::Report& report, const Kestrow::GameDataModel& d) {
    // The generic lambda keeps the field's own type up to putValue, which then picks the branch.
    // The key is typed by hand, so a renamed or added field needs its line here changed as well.
    auto put = [&](const char* path, auto value) { putValue(report, path, value); };
    put("save.gold", d.gold);
    put("save.diamond", d.diamond);
    put("save.level", d.level);
    put("save.playerLevel", d.playerLevel);
    put("save.exp", d.exp);
    put("save.selBall", d.selBall);
    put("save.checkInDay", d.checkInDay);
    put("save.accuCheckInDay", d.accuCheckInDay);
    put("save.nextCheckInTime", d.nextCheckInTime);
    put("save.offlineAward", d.offlineAward);
    put("save.nextFlyBuffShowTime", d.nextFlyBuffShowTime);
    put("save.nextUpgradeAllShowTime", d.nextUpgradeAllShowTime);
    put("save.mergedCountAcc", d.mergedCountAcc);
    put("save.mergedCount", d.mergedCount);
    put("save.goldBuffUseCount", d.goldBuffUseCount);
    put("save.boosterBuffUseCount", d.boosterBuffUseCount);
    put("save.boosterMoneyLv", d.boosterMoneyLv);
    put("save.boosterSpeedLv", d.boosterSpeedLv);
    put("save.discountLv", d.discountLv);
    put("save.mergedUiEnterCount", d.mergedUiEnterCount);
    put("save.nextMergedUiNotify", d.nextMergedUiNotify);
    put("save.bigBallTabCount", d.bigBallTabCount);
    put("save.nextBigBallTipNotify", d.nextBigBallTipNotify);
    put("save.freeWheelCount", d.freeWheelCount);
    put("save.nextWheelCountRecove", d.nextWheelCountRecove);
    put("save.ticketCount", d.ticketCount);
    put("save.nextTickCheckTime", d.nextTickCheckTime);
    put("save.hp", d.hp);
    put("save.nextDayTime", d.nextDayTime);
    put("save.savaTime", d.savaTime);
    put("save.version", d.version);
    put("save.profitPerSecond", d.profitPerSecond);
    put("save.maxExp", d.maxExp);
    put("save.rainSpeedBuffTime", d.rainSpeedBuffTime);
    put("save.rainMoneyBuffTime", d.rainMoneyBuffTime);
    put("save.boosterMoney", d.boosterMoney);
    put("save.boosterSpeed", d.boosterSpeed);
    put("save.discount", d.discount);
    // Text and lists bypass putValue, whose cast takes single numbers only. The lists are copied
    // element by element into vectors of int, whatever container the record uses.
    report.set("save.WorldName", d.WorldName);
    report.set("save.plantLvs", std::vector<int>(d.plantLvs.begin(), d.plantLvs.end()));
    report.set("save.goldBuyTimes", std::vector<int>(d.goldBuyTimes.begin(), d.goldBuyTimes.end()));
    report.set("save.diamondBuyTimes", std::vector<int>(d.diamondBuyTimes.begin(), d.diamondBuyTimes.end()));
}

void addCounters(platform::Report& report, const Kestrow::Application::KsData& c) {
    auto put = [&](const char* path, auto value) { putValue(report, path, value); };
    // The counters sit on two levels: most are in values, while gameType, resetTime and isGameWin
    // belong to the KsData object itself.
    const auto& v = c.values;
    put("counters.level", v.level);
    put("counters.levelTryCount", v.levelTryCount);
    put("counters.levelReviveCount", v.levelReviveCount);
    put("counters.ticket", v.ticket);
    put("counters.nextTickTime", v.nextTickTime);
    put("counters.currency", v.currency);
    put("counters.colorIndex", v.colorIndex);
    put("counters.charactorRevivePostionZ", v.charactorRevivePostionZ);
    put("counters.levelDistance", v.levelDistance);
    put("counters.rateTipCount", v.rateTipCount);
    put("counters.rankNotifyTime", v.rankNotifyTime);
    put("counters.nextRankManualTime", v.nextRankManualTime);
    put("counters.rankWiner", v.rankWiner);
    put("counters.score.current", v.score.current);
    put("counters.score.best", v.score.best);
    put("counters.score.endlessBest", v.score.endlessBest);
    // Written as a word rather than the enumerator's number. Whatever is not ENDLESS is reported
    // as NORMAL.
    report.set("counters.gameType",
               c.gameType == Kestrow::Application::KsData::GameType::ENDLESS ? "ENDLESS" : "NORMAL");
    put("counters.resetTime", c.resetTime);
    // Set directly, so it is not turned into an int64_t as the numbers above are.
    report.set("counters.isGameWin", c.isGameWin);
}

}  // namespace

bool writeSessionReport(platform::Engine& engine, const std::string& file, platform::GlRenderer* renderer,
                        const Autoplay* autoplay) {
    using Kestrow::Application::Controller;
    platform::Report report;
    report.set("frames", engine.time().frameCount);
    report.set("seconds", engine.time().time);
    report.set("scene", engine.activeScene().name());
    report.set("objects", static_cast<int64_t>(engine.liveObjectCount()));
    // Without a renderer the key is absent, which differs from a count of 0.
    if (renderer) report.set("drawCalls", static_cast<int64_t>(renderer->drawCalls()));
    // The root may not exist, for example in a scene without it. Its record and its counters are
    // tested separately, so one can be reported without the other.
    if (Controller* root = Controller::instance) {
        report.set("root.state", Kestrow::Application::StateName(root->state));
        report.set("root.previous", Kestrow::Application::StateName(root->p));
        report.set("root.stateChanges", static_cast<int64_t>(root->stateChanges));
        if (root->dao) addSave(report, root->dao->GameData);
        if (root->counter) addCounters(report, *root->counter);
    }
    // Comes after the game's own values and may follow the pointer of an attached bot, another
    // reason to call this before the scene is torn down.
    if (autoplay) autoplay->addTo(report);
    // The caller learns from this result whether the file was written.
    return report.write(file);
}
