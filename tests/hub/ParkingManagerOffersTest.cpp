#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "application/KsConfig.h"
#include "application/misc/KsBall.h"
#include "framework/Times.h"
#include "hub/HubFixture.h"
#include "hub/HubPopups.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"

using namespace Kestrow;
using namespace Kestrow::Application;
using namespace Kestrow::Application::Misc;
using hub_test::HubFixture;

namespace {
constexpr int kNoEmptyPlace = static_cast<int>(HubNotice::NOEMPTYPLACE);
constexpr int kNotEnoughDiamond = static_cast<int>(HubNotice::NOTENOUGHDIAMOND);

// Remembers the new-ball announcements instead of showing them.
struct RecordingPopups : HubPopups {
    std::vector<int> newLevels;
    void ShowNewBallLevel(KsBall* ball) override { newLevels.push_back(ball ? ball->level : 0); }
};

GameDataModel Reread(const testing_support::TestGame& game) {
    PersistData reread(game.dataFolder().string());
    reread.Load();
    return reread.GameData;
}

double ProfitOfBoard(const ParkingManager& mgr) {
    double sum = 0;
    for (int i = 0; i < mgr.planeCount; ++i) {
        if (Plane* p = mgr.places[static_cast<size_t>(i)]->GetPlane()) sum += p->ballItem->outPutGoldSecond;
    }
    return sum;
}
}  // namespace

// Diamonds buy at the undiscounted diamond price, one more per ball bought, and the buy is saved;
// the place test comes before the purse.
TEST_F(HubFixture, BuyingForDiamondsPaysTheRisingDiamondPriceAndSaves) {
    data().diamond = 100;
    data().discountLv = 3;  // a gold discount, which diamonds do not get
    Start();
    KsBall* ball = ParkingManager::BallOfLevel(1);
    const int price = ball->curDiamondCost;
    ASSERT_LT(mgr->DiscountPrice(1.0), 1.0);
    ASSERT_EQ(price, ball->buyDiamond);
    mgr->BuyNewBallUseDiamond(1);
    EXPECT_EQ(data().diamond, 100 - price);
    EXPECT_EQ(level(1), 1);
    EXPECT_EQ(data().diamondBuyTimes[0], 1);
    EXPECT_EQ(ball->curDiamondCost, price + 1);
    EXPECT_TRUE(notices.empty());
    const GameDataModel saved = Reread(game);
    EXPECT_EQ(saved.diamond, 100 - price);
    EXPECT_EQ(saved.plantLvs[1], 1);
    EXPECT_EQ(saved.diamondBuyTimes[0], 1);

    // Short of diamonds: refused, nothing changes.
    data().diamond = price;  // one below the new price
    mgr->BuyNewBallUseDiamond(1);
    EXPECT_EQ(notices, std::vector<int>{kNotEnoughDiamond});
    EXPECT_EQ(data().diamond, price);
    EXPECT_EQ(level(2), 0);

    // A full hub says so even to a rich player, and with no diamonds too.
    data().diamond = 10000;
    mgr->BuyNewBallUseDiamond(1);
    mgr->BuyNewBallUseDiamond(1);
    ASSERT_EQ(mgr->GetEmptyPlaceCount(), 0);
    const int left = data().diamond;
    mgr->BuyNewBallUseDiamond(1);
    EXPECT_EQ(notices.back(), kNoEmptyPlace);
    EXPECT_EQ(data().diamond, left);
    data().diamond = 0;
    mgr->BuyNewBallUseDiamond(1);
    EXPECT_EQ(notices.back(), kNoEmptyPlace);
}

// A ball after a video costs nothing, adds its profit and is saved; without a place it is refused.
TEST_F(HubFixture, ABallForAVideoIsFreeAndSaved) {
    Start();
    const double gold = data().gold;
    const int diamonds = data().diamond;
    mgr->BuyNewBallByAd(4);
    EXPECT_EQ(level(1), 4);
    EXPECT_DOUBLE_EQ(data().gold, gold);
    EXPECT_EQ(data().diamond, diamonds);
    EXPECT_EQ(data().goldBuyTimes[3], 0);
    EXPECT_EQ(data().diamondBuyTimes[3], 0);
    EXPECT_DOUBLE_EQ(data().profitPerSecond, ProfitOfBoard(*mgr));
    EXPECT_EQ(Reread(game).plantLvs[1], 4);
    mgr->BuyNewBallByAd(4);
    mgr->BuyNewBallByAd(4);
    ASSERT_EQ(mgr->GetEmptyPlaceCount(), 0);
    mgr->BuyNewBallByAd(4);
    EXPECT_EQ(notices, std::vector<int>{kNoEmptyPlace});
}

// The upgrade offer: never up to ball level 5; above, one point likelier per press, held back
// until its time, and ten minutes apart once made.
TEST_F(HubFixture, TheUpgradeOfferComesOnlyAboveLevelFiveAndTenMinutesApart) {
    data().level = 5;
    Start();
    mgr->recommendBallBuyCount = 40;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(mgr->NeedShowRecommendAdBall());
    EXPECT_EQ(mgr->recommendBallBuyCount, 40);  // not even counted

    data().level = 6;
    mgr->resetCurLevelBallAndQaLst();
    const int now = Times::Now();
    mgr->nextRecommendBallTime = now + 5;  // not yet
    mgr->recommendBallBuyCount = 200;
    EXPECT_FALSE(mgr->NeedShowRecommendAdBall());
    EXPECT_EQ(mgr->recommendBallBuyCount, 201);
    mgr->nextRecommendBallTime = now - 1;
    EXPECT_TRUE(mgr->NeedShowRecommendAdBall());  // a sure draw once due
    EXPECT_EQ(mgr->recommendBallBuyCount, 0);
    EXPECT_EQ(mgr->nextRecommendBallTime, now + 600);
    mgr->recommendBallBuyCount = 200;
    EXPECT_FALSE(mgr->NeedShowRecommendAdBall());  // ten minutes have not passed
}

// The better ball offered: the next level for a ball at or above the bonus level; below it the
// bonus level itself 30 %, one above 40 %, two above 30 % of the time.
TEST_F(HubFixture, TheOfferedBallDependsOnTheBonusLevel) {
    data().level = 12;
    Start();
    const int b = mgr->curLevelBall->bonusBallLevel;
    ASSERT_GT(b, 1) << "the table gives level 12 a bonus level";
    EXPECT_EQ(mgr->GetRecommendAdBallLevel(b), b + 1);
    EXPECT_EQ(mgr->GetRecommendAdBallLevel(b + 3), b + 4);
    std::array<int, 3> seen{};
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        const int lv = mgr->GetRecommendAdBallLevel(b - 1);
        ASSERT_GE(lv, b);
        ASSERT_LE(lv, b + 2);
        seen[static_cast<size_t>(lv - b)] += 1;
    }
    EXPECT_NEAR(seen[0] / double(kDraws), 30 / 101.0, 0.03);
    EXPECT_NEAR(seen[1] / double(kDraws), 40 / 101.0, 0.03);
    EXPECT_NEAR(seen[2] / double(kDraws), 31 / 101.0, 0.03);
}

// Upgrading all balls lifts each one by a level, keeps the profit the sum of the board, unlocks
// and selects the next level, announces it and saves; at level 50 it only lifts.
TEST_F(HubFixture, UpgradingAllBallsLiftsEachOneAndUnlocksTheNextLevel) {
    RecordingPopups popups;
    mgr->popups = &popups;
    data().level = 12;
    data().playerLevel = 9;
    data().mergedCount = 7;
    data().plantLvs = {12, 3, 0, 100, 7, 11};
    Start();
    mgr->UpgradeAllBall();
    EXPECT_EQ(level(0), 13);
    EXPECT_EQ(level(1), 4);
    EXPECT_EQ(level(2), 0);
    EXPECT_EQ(level(3), 100);  // a box stays a box
    EXPECT_EQ(level(4), 8);
    EXPECT_EQ(level(5), 12);
    EXPECT_DOUBLE_EQ(data().profitPerSecond, ProfitOfBoard(*mgr));
    EXPECT_EQ(data().level, 13);
    EXPECT_EQ(data().selBall, 12);
    EXPECT_EQ(mgr->curSelBall->level, 13);
    EXPECT_EQ(data().mergedCount, 0);
    EXPECT_EQ(data().nextUpgradeAllShowTime, static_cast<float>(Times::DayFirstSecond() + Times::Days(1)));
    const GameDataModel saved = Reread(game);
    EXPECT_EQ(saved.level, 13);
    EXPECT_EQ(saved.plantLvs, data().plantLvs);
    EXPECT_TRUE(popups.newLevels.empty());
    game.seconds(0.6);
    EXPECT_EQ(popups.newLevels, std::vector<int>{13});

    // At the top level the balls below it still rise, but nothing unlocks, nothing is saved.
    data().level = 50;
    data().selBall = 49;
    mgr->resetCurLevelBallAndQaLst();
    const int savedLevel = Reread(game).level;
    mgr->UpgradeAllBall();
    EXPECT_EQ(level(0), 14);
    EXPECT_EQ(data().level, 50);
    EXPECT_EQ(Reread(game).level, savedLevel);
    game.seconds(0.6);
    EXPECT_EQ(popups.newLevels, std::vector<int>{13});
}
