// Past 2038-01-19 a time no longer fits a signed 32-bit int. Arithmetic on times is 64-bit and
// the stored 32-bit values hold them unsigned, so the daily resets keep their once-a-day rhythm.
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "rewards/DailyTaskBiz.h"
#include "support/TestGame.h"

using Kestrow::Storage;
using Kestrow::Times;
using Kestrow::Application::Controller;
using Kestrow::Application::KsData;
using testing_support::TestGame;

namespace {
constexpr int64_t kDay = 86400;
constexpr int64_t kJune2038Noon = 2159006400;  // 2038-06-01 12:00:00 local
}  // namespace

TEST(Application_Year2038, DailyResetsStillHappenOnceADay) {
    TestGame game(false);
    game.clock().setLocalNow(kJune2038Noon);
    game.boot();
    Controller& root = *Controller::instance;
    KsData& counter = *root.counter;

    // The first start refilled the tickets and set the next refill to tomorrow 00:01.
    EXPECT_EQ(counter.values.ticket, 2);
    EXPECT_EQ(Times::FromStored(counter.values.nextTickTime), kJune2038Noon - 12 * 3600 + kDay + 60);
    int dailyReset = 0;
    for (int day = 1; day <= 3; ++day) {
        int resets = 0;
        for (int hour = 3; hour < 24; hour += 6) {
            game.clock().setLocalNow(kJune2038Noon - 12 * 3600 + day * kDay + hour * 3600);
            counter.values.ticket = 0;
            Storage::SetInt(KsData::kKeyTicket, 0);
            counter.Reset();
            if (counter.values.ticket == 2) ++resets;
            if (root.taskBiz->NextDayReset(dailyReset)) ++resets;
        }
        // One ticket refill and one task reset per day, never one per start.
        EXPECT_EQ(resets, 2) << "day " << day;
    }

    // The hub record's times survive the save file's 32 bits.
    root.dao->GameData.nextDayTime = Times::ToStored(kJune2038Noon + kDay);
    ASSERT_TRUE(root.dao->Save());
    Kestrow::Application::PersistData::Hooks hooks;
    hooks.now = [] { return Times::Now(); };
    Kestrow::Application::PersistData reread(game.dataFolder().string(), hooks);
    reread.Load();
    EXPECT_EQ(Times::FromStored(reread.GameData.nextDayTime), kJune2038Noon + kDay);
    EXPECT_GE(Times::FromStored(reread.GameData.savaTime), kJune2038Noon);
}

TEST(Application_Year2038, StoredTimesRoundTripUntil2106) {
    for (int64_t t : {int64_t{0}, int64_t{1773144000}, int64_t{INT32_MAX}, int64_t{INT32_MAX} + 1, kJune2038Noon,
                      int64_t{UINT32_MAX}})
        EXPECT_EQ(Times::FromStored(Times::ToStored(t)), t) << t;
    EXPECT_EQ(Times::ToStored(-5), 0);
    EXPECT_EQ(Times::FromStored(Times::ToStored(int64_t{UINT32_MAX} + 100)), int64_t{UINT32_MAX});
    EXPECT_EQ(Times::DayFirstSecond(kJune2038Noon), kJune2038Noon - 12 * 3600 + 60);
}
