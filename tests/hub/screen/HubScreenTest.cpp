/*
 * Plays the hub with taps and drags and checks the game record, the balls on the places and the
 * banners that result. The tests share the HubScene fixture, which gives each of them its own
 * game. A test that needs a special board writes it to the record before Load, because the hub is
 * built from the record at that point. Animated steps are followed by some game time before their
 * result is read.
 */
#include <algorithm>

#include "application/KsData.h"
#include "hub/Merged.h"
#include "hub/MergedBuyItem.h"
#include "hub/OfflineLayer.h"
#include "hub/screen/HubSceneFixture.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;
using Type = ConNotifications::Type;

namespace {
// Counts places, not kinds of ball: two level 1 balls give 2. Level 0 would count the empty
// places.
int countLevel(const Kestrow::GameDataModel& d, int level) {
    return static_cast<int>(std::count(d.plantLvs.begin(), d.plantLvs.end(), level));
}
}  // namespace

TEST_F(HubScene, AFreshPlayerBuysAndMergesThroughTheScreen) {
    Load();
    ASSERT_EQ(scene(), "Menu");
    ASSERT_NE(mgr(), nullptr);
    EXPECT_EQ(Controller::instance->state, Controller::State::MERGED);
    EXPECT_EQ(mgr()->planeCount, 4);
    EXPECT_EQ(countLevel(data(), 1), 1);
    EXPECT_EQ(data().gold, 20000);
    ASSERT_TRUE(game.find("Canvas/Merged")->activeInHierarchy());

    ASSERT_TRUE(game.tap("Canvas/Merged/BuyItem"));
    EXPECT_EQ(countLevel(data(), 1), 2);
    EXPECT_LT(data().gold, 20000);

    // Either value may rise: a merge that lifts the player level can leave exp lower than before,
    // so exp alone would not prove the reward.
    const int exp = data().exp, player = data().playerLevel;
    // The ball is dragged from place 1 onto place 0, so the merged ball stays on the target and
    // the source is emptied.
    ASSERT_TRUE(dragBall(1, 0));
    game.seconds(1);
    EXPECT_EQ(data().plantLvs[0], 2);
    EXPECT_EQ(data().plantLvs[1], 0);
    EXPECT_EQ(data().level, 2);
    EXPECT_TRUE(data().exp > exp || data().playerLevel > player);
    ASSERT_NE(mgr()->GetPlace(0)->GetPlane(), nullptr);
    EXPECT_EQ(mgr()->GetPlace(0)->GetPlane()->Level(), 2);
}

TEST_F(HubScene, AFullHubRefusesAPurchase) {
    // Four balls fill the four places a new player has open, so the purchase finds no room and
    // must cost nothing.
    data().plantLvs = {3, 1, 2, 1};
    data().level = 3;
    Load();
    const double gold = data().gold;
    ASSERT_TRUE(game.tap("Canvas/Merged/BuyItem"));
    EXPECT_TRUE(bannerShown(Type::NOEMPTYPLACE));
    EXPECT_EQ(data().gold, gold);
    EXPECT_EQ(data().plantLvs[3], 1);
}

TEST_F(HubScene, ABallTooValuableForTheBinComesBack) {
    data().plantLvs = {5, 1};
    data().level = 5;
    Load();
    ASSERT_TRUE(dragTo(0, centre(mgr()->nodeRecycle->object())));
    game.seconds(0.5);
    EXPECT_TRUE(bannerShown(Type::REMOVEERROR));
    EXPECT_EQ(data().plantLvs[0], 5);
    // The cheap one goes.
    ASSERT_TRUE(dragTo(1, centre(mgr()->nodeRecycle->object())));
    game.seconds(0.5);
    EXPECT_EQ(data().plantLvs[1], 0);
}

// Two hours away at 10 gold a second: the banded 28,800 is offered; Collect pays five times it.
TEST_F(HubScene, AReturnAfterTwoHoursOffersAndPaysTheOfflineGold) {
    data().plantLvs = {};
    Load();
    // Set after Load, because loading works the rate out from the balls, and this board has none.
    data().profitPerSecond = 10;
    game.engine().applicationPause(true);
    game.clock().advance(7200);
    game.engine().applicationPause(false);
    OfflineLayer* layer = hub()->popups.offline;
    ASSERT_TRUE(layer->IsOpen());
    // Two hours at 10 a second would be 7200 x 10 = 72,000; the offer is 40 percent of that.
    // Collect then pays 5 x 28,800 = 144,000.
    EXPECT_DOUBLE_EQ(layer->num, 28800);
    game.seconds(0.5);
    const double gold = data().gold;
    ASSERT_TRUE(game.tap("Canvas/OfflineLayer/Root/Collect"));
    game.seconds(3);
    EXPECT_DOUBLE_EQ(data().gold - gold, 144000);
    EXPECT_FALSE(layer->IsOpen());
}

TEST_F(HubScene, PlayGoesToTheRunAndTheWayBackRestoresTheHub) {
    Load();
    ASSERT_TRUE(game.tap("Canvas/Merged/BuyItem"));
    // A copy, not a reference, so it still holds the old board after the run.
    const auto before = data().plantLvs;
    ASSERT_TRUE(game.tap("Canvas/Merged/Play"));
    game.frames(2);
    EXPECT_EQ(scene(), "Application");
    EXPECT_EQ(Controller::instance->counter->gameType, KsData::GameType::NORMAL);
    EXPECT_EQ(Controller::instance->mergedController, nullptr);

    // A won level leaves a bonus ball; the hub shows it when it is back.
    Controller::instance->AddNewGameAddBall(3);
    Controller::instance->PerloadScene("Menu");
    game.seconds(1);
    ASSERT_EQ(scene(), "Menu");
    EXPECT_EQ(Controller::instance->state, Controller::State::MERGED);
    // The bonus ball goes to the first empty one of the four open places: {1, 1, 0, 0} becomes {1,
    // 1, 3, 0}.
    auto expected = before;
    *std::find(expected.begin(), expected.begin() + 4, 0) = 3;
    EXPECT_EQ(data().plantLvs, expected);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Plane* plane = mgr()->GetPlace(i)->GetPlane();
        EXPECT_EQ(plane ? plane->Level() : 0, expected[static_cast<size_t>(i)]);
    }
    // A new ball level after the round trip tells only the live ball view.
    ASSERT_TRUE(dragBall(1, 0));
    game.seconds(1);
    // The highest level comes from the merge of the two level 1 balls. The level 3 bonus ball in
    // place 2 has not raised it.
    EXPECT_EQ(data().level, 2);
}

TEST_F(HubScene, TheGuideWalksFromTheBuyButtonToThePlayButton) {
    Load();
    Merged* m = hub()->screens.mergedLayer;
    EXPECT_TRUE(m->nodeHand->states.create);
    ASSERT_TRUE(game.tap("Canvas/Merged/BuyItem"));
    EXPECT_EQ(mgr()->guideId, 1);
    EXPECT_FALSE(m->nodeHand->states.create);
    EXPECT_EQ(game.preferences().getInt("ks.guideId", 0), 0);  // step 1 is not stored
    game.seconds(0.6);
    EXPECT_TRUE(m->nodeGuideHand->states.create);

    ASSERT_TRUE(dragBall(1, 0));
    game.seconds(1);
    // The stored step moves at milestones: 0 after the purchase, 2 after the merge, 5 after Play.
    // The live step below reaches 3 through waiting alone.
    EXPECT_EQ(game.preferences().getInt("ks.guideId", 0), 2);
    game.seconds(5);
    EXPECT_EQ(mgr()->guideId, 3);
    EXPECT_TRUE(m->nodeGuideHand->states.create);

    ASSERT_TRUE(game.tap("Canvas/Merged/Play"));
    EXPECT_EQ(game.preferences().getInt("ks.guideId", 0), 5);
}
