/*
 * Exercises the hub board through its manager and through simulated drags: buying, merging,
 * selling, harvesting, the speed buff, levelling up and saving. Tests that need a special player
 * change the saved data before Start, which sets the board up from it. An action is then checked
 * in up to three places that must agree: the level list in the data, the ball objects standing on
 * the places, and the totals such as gold and profit.
 */
#include <cmath>

#include "application/KsConfig.h"
#include "application/misc/KsBall.h"
#include "application/misc/KsPow.h"
#include "hub/HubFixture.h"
#include "hub/HubPopups.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "hub/UpgradeLv.h"

using namespace Kestrow;
using namespace Kestrow::Application;
using namespace Kestrow::Application::Misc;
using hub_test::HubFixture;

namespace {
// The fixture collects notices as plain ints, so the enum values are cast once here for
// comparison.
constexpr int kNoEmptyPlace = static_cast<int>(HubNotice::NOEMPTYPLACE);
constexpr int kRemoveError = static_cast<int>(HubNotice::REMOVEERROR);
}  // namespace

TEST_F(HubFixture, FreshPlayerHasFourPlacesOneBallAndTwentyThousandGold) {
    Start();
    EXPECT_EQ(mgr->planeCount, 4);
    EXPECT_EQ(level(0), 1);
    ASSERT_NE(mgr->places[0]->GetPlane(), nullptr);
    EXPECT_EQ(mgr->places[0]->GetPlane()->Level(), 1);
    for (int i = 1; i < 12; ++i) EXPECT_TRUE(mgr->places[i]->IsEmpty()) << i;
    EXPECT_DOUBLE_EQ(data().gold, 20000);
    EXPECT_DOUBLE_EQ(data().profitPerSecond, mgr->places[0]->GetPlane()->ballItem->outPutGoldSecond);
    // curQaBall may lie up to four levels below g, and never under level 1: with g at 7 the range
    // is 3 to 7, with g at 1 it is just 1.
    const int g = std::max(1, mgr->curLevelBall->unlockBuyGoldLevel);
    EXPECT_GE(mgr->curQaBall->level, std::max(1, g - 4));
    EXPECT_LE(mgr->curQaBall->level, g);
}

TEST_F(HubFixture, BuyingFillsTheFirstEmptyPlaceAndRaisesThePrice) {
    Start();
    KsBall* ball = mgr->curQaBall;
    const int lv = ball->level;
    // Read before the purchase, because buying raises curGoldCost and the old price is the one
    // paid.
    const double price = mgr->DiscountPrice(ball->curGoldCost);
    mgr->BuyDefaultNewBall(lv);
    EXPECT_EQ(level(1), lv);
    EXPECT_EQ(mgr->places[1]->GetPlane()->Level(), lv);
    EXPECT_DOUBLE_EQ(data().gold, 20000 - price);
    EXPECT_EQ(data().goldBuyTimes[static_cast<size_t>(lv - 1)], 1);
    EXPECT_DOUBLE_EQ(ball->curGoldCost, ball->buyGold * KsPow(ball->addGold, 1));
    EXPECT_TRUE(notices.empty());
}

TEST_F(HubFixture, AFullHubRefusesAPurchaseWithNoEmptyPlace) {
    data().gold = 1e12;
    Start();
    // One of the four open places already holds the starting ball, so three purchases fill the
    // hub.
    for (int i = 0; i < 3; ++i) mgr->BuyNewBall(1);
    ASSERT_EQ(mgr->GetEmptyPlaceCount(), 0);
    const double gold = data().gold;
    mgr->BuyNewBall(1);
    EXPECT_EQ(notices, std::vector<int>{kNoEmptyPlace});
    EXPECT_DOUBLE_EQ(data().gold, gold);
    // The place test comes first even without the gold.
    data().gold = 0;
    mgr->BuyNewBall(1);
    EXPECT_EQ(notices.back(), kNoEmptyPlace);
}

TEST_F(HubFixture, DraggingABallOntoItsTwinMergesItIntoTheNextLevel) {
    Start();
    mgr->BuyNewBall(1);
    ASSERT_EQ(level(1), 1);
    const int exp = data().exp;
    // Place 0 sits at x -123, place 1 at x 128 on the same row.
    ASSERT_TRUE(game.drag("Canvas/Parking/Units/Plane", 251, 0));
    EXPECT_EQ(level(0), 0);
    EXPECT_EQ(level(1), 2);
    EXPECT_EQ(data().exp, exp + mgr->BallOfLevel(2)->mergeExp);
    EXPECT_EQ(data().level, 2);  // the two highest balls merged: level 2 is unlocked
    // The level list is checked right after the drop; the places and the profit are checked after
    // this wait, which leaves the merge time to play out.
    game.seconds(0.5);
    EXPECT_TRUE(mgr->places[0]->IsEmpty());
    ASSERT_NE(mgr->places[1]->GetPlane(), nullptr);
    EXPECT_EQ(mgr->places[1]->GetPlane()->Level(), 2);
    EXPECT_DOUBLE_EQ(data().profitPerSecond, mgr->BallOfLevel(2)->outPutGoldSecond);
}

TEST_F(HubFixture, ABallTooValuableForTheBinReturnsWithRemoveError) {
    Start();
    const platform::Vec2 bin = toBin(0);
    ASSERT_TRUE(game.drag("Canvas/Parking/Units/Plane", bin.x, bin.y));
    EXPECT_EQ(notices, std::vector<int>{kRemoveError});
    EXPECT_EQ(level(0), 1);
    EXPECT_EQ(mgr->places[0]->GetPlane()->Level(), 1);
}

TEST_F(HubFixture, ACheapBallDroppedOnTheBinIsSold) {
    // With level 5 unlocked a level 3 ball may be sold, while the starting ball of a fresh player,
    // its highest, is refused.
    data().level = 5;
    data().plantLvs[0] = 3;
    Start();
    const double gold = data().gold;
    const platform::Vec2 bin = toBin(0);
    ASSERT_TRUE(game.drag("Canvas/Parking/Units/Plane", bin.x, bin.y));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(level(0), 0);
    EXPECT_TRUE(mgr->places[0]->IsEmpty());
    EXPECT_DOUBLE_EQ(data().gold, gold + mgr->BallOfLevel(3)->sellGold);
    EXPECT_DOUBLE_EQ(data().profitPerSecond, 0);
}

TEST_F(HubFixture, EachBallHarvestsOncePerIntervalInIndexOrderWithBoosters) {
    data().level = 5;
    // The levels are deliberately out of order, so gains of 1, 3, 2 prove that harvests follow the
    // place index and not the level.
    data().plantLvs = {1, 3, 2};
    Start();
    std::vector<double> gains;
    double last = data().gold;
    int token = PersistData::OnGoldChange.add([&] {
        gains.push_back(data().gold - last);
        last = data().gold;
    });
    data().boosterMoney = 1.5f;
    // A tick as long as the slowest interval makes all three balls due at once.
    float longest = 0;
    for (int i = 0; i < 3; ++i)
        longest = std::max(longest, mgr->places[i]->GetPlane()->ballItem->CurGoldInterval);
    for (int i = 0; i < 3; ++i) mgr->places[i]->harvestTime = 0;
    mgr->Tick(longest);  // at most one harvest per frame each
    auto out = [&](int lv) { return mgr->BallOfLevel(lv)->outputGold * 1.5f; };
    ASSERT_EQ(gains.size(), 3u);
    EXPECT_NEAR(gains[0], out(1), 1e-6);
    EXPECT_NEAR(gains[1], out(3), 1e-6);
    EXPECT_NEAR(gains[2], out(2), 1e-6);
    // A gold rain doubles the next harvest.
    gains.clear();
    data().rainMoneyBuffTime = 30;
    mgr->places[0]->harvestTime = 0;
    // Timers this far below zero keep the other two balls from coming due, so the single gain
    // belongs to place 0. Booster and rain multiply: 1.5 x 2 gives three times the base output.
    mgr->places[1]->harvestTime = mgr->places[2]->harvestTime = -1e6f;
    mgr->Tick(mgr->places[0]->GetPlane()->ballItem->CurGoldInterval);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_NEAR(gains[0], out(1) * 2, 1e-6);
    // The listener holds references to this test's locals and the event is static, so it must be
    // removed before they go out of scope.
    PersistData::OnGoldChange.remove(token);
}

TEST_F(HubFixture, SpeedBuffHalvesTheIntervalsUntilItRunsOut) {
    Start();
    KsBall* b = mgr->BallOfLevel(1);
    const float normal = b->goldInterval / 1.5f;
    EXPECT_FLOAT_EQ(b->CurGoldInterval, normal);
    mgr->UseSpeedBuff(20);
    EXPECT_FLOAT_EQ(b->CurGoldInterval, normal * 0.5f);
    game.seconds(21);
    EXPECT_FALSE(mgr->inRainSpeed);
    EXPECT_FLOAT_EQ(b->CurGoldInterval, normal);
}

TEST_F(HubFixture, MergeExperienceRaisesThePlayerLevelAndOpensAPlace) {
    Start();
    mgr->popups->upgradeLv = UpgradeLv::build(game.engine(), canvas);
    game.frames(1);
    // Exactly the missing experience is added, so the new level starts at 0 with nothing carried
    // over.
    const int need = data().maxExp - data().exp;
    EXPECT_TRUE(mgr->AddExp(need));
    EXPECT_EQ(data().playerLevel, 2);
    EXPECT_EQ(data().exp, 0);
    EXPECT_EQ(mgr->planeCount, 5);
    EXPECT_EQ(mgr->popLayerNum, 1);
    // A popup freezes the hub: balls cannot be picked up.
    mgr->places[0]->GetPlane()->Press();
    EXPECT_FALSE(mgr->places[0]->GetPlane()->isAction);
}

TEST_F(HubFixture, TheSaveAfterANewBallLevelLoadsBackTheSameHub) {
    Start();
    mgr->BuyNewBall(1);
    mgr->BuyNewBall(1);
    // Three level 1 balls stand on places 0 to 2; merging the first into the second leaves levels
    // 0, 2, 1.
    mgr->MergedPlane(mgr->places[0], mgr->places[1]);  // the two highest: saves
    game.seconds(0.5);
    GameDataModel saved = data();
    // A second PersistData on the same folder reads what reached the disk, not the live record.
    // Gold must match exactly, so it may not change between the save and the copy above.
    PersistData reread(game.dataFolder().string());
    reread.Load();
    const GameDataModel& r = reread.GameData;
    EXPECT_EQ(r.plantLvs, saved.plantLvs);
    EXPECT_EQ(r.plantLvs[1], 2);
    EXPECT_EQ(r.plantLvs[2], 1);
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.selBall, 1);
    EXPECT_EQ(r.exp, saved.exp);
    EXPECT_DOUBLE_EQ(r.gold, saved.gold);
    EXPECT_EQ(r.goldBuyTimes, saved.goldBuyTimes);
    EXPECT_EQ(r.mergedCount, saved.mergedCount);
}
