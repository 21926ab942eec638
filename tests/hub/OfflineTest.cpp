/*
 * Checks the gold a player earns while away, from two ends. One test pauses the app, moves the
 * clock on and resumes, then takes the payout through the popup's buttons. The other skips the
 * popup: it back-dates the saved time and calls the calculation directly, so the award can be read
 * at chosen lengths of absence.
 */
#include "hub/HubFixture.h"
#include "hub/HubPopups.h"
#include "hub/OfflineLayer.h"
#include "platform/Engine.h"

using namespace Kestrow::Application;
using hub_test::HubFixture;

namespace {
struct OfflineCase {
    const char* button;
    double paid;
};
}  // namespace

// Two hours away at 10 gold a second: 0.5 x 36000 + 0.3 x 36000 waiting; Collect pays five
// times that, the video five times more.
TEST_F(HubFixture, AReturnAfterTwoHoursOffersTheBandedEarnings) {
    data().plantLvs[0] = 0;  // no live harvest while the popup plays
    Start();
    OfflineLayer* layer = OfflineLayer::build(game.engine(), canvas);
    mgr->popups->offlineLayer = layer;
    game.frames(1);
    for (OfflineCase c : {OfflineCase{"Collect", 144000}, OfflineCase{"Video", 720000}}) {
        SCOPED_TRACE(c.button);
        data().profitPerSecond = 10;
        data().boosterMoney = 1;
        game.engine().applicationPause(true);  // the hub saves
        game.clock().advance(7200);
        game.engine().applicationPause(false);
        ASSERT_TRUE(layer->IsOpen());
        EXPECT_DOUBLE_EQ(layer->num, 28800);
        EXPECT_DOUBLE_EQ(data().offlineAward, 0);
        game.seconds(0.5);
        const double gold = data().gold;
        ASSERT_TRUE(game.tap(std::string("Canvas/OfflineLayer/Root/") + c.button));
        game.seconds(1);
        EXPECT_DOUBLE_EQ(data().gold - gold, c.paid);
        EXPECT_FALSE(layer->IsOpen());
        EXPECT_EQ(mgr->popLayerNum, 0);
    }
}

TEST_F(HubFixture, OfflineBandsAreContinuousAndCappedAtADay) {
    Start();
    data().boosterMoney = 1;
    const double hour = 36000;
    struct Case {
        int away;
        double award;
    };
    // 16200 s is 4.5 hours: the first four are worth 1.15 hours of profit, 41400 gold, and the
    // last half hour, 18000 gold, counts at 0.1, giving 43200. From 86400 s on the award stays at
    // 1.51 hours, 54360.
    for (Case c : {Case{299, 0}, Case{3600, 0.5 * hour}, Case{16200, 1.15 * hour + 0.1 * 18000},
                   Case{86400, 1.51 * hour}, Case{200000, 1.51 * hour}}) {
        SCOPED_TRACE(c.away);
        data().profitPerSecond = 10;
        data().offlineAward = 0;
        data().savaTime = static_cast<int>(game.clock().localNow()) - c.away;
        mgr->DealOfflineProfit();
        EXPECT_NEAR(data().offlineAward, c.award, 1e-6);
    }
}
