#include <algorithm>

#include "application/misc/KsBall.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiButton.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"
#include "hub/BuffButton.h"
#include "hub/BuyGoldLayer.h"
#include "hub/DiamondShopBiz.h"
#include "hub/DisplayBuyGoldItem.h"
#include "hub/DisplayMore.h"
#include "hub/FlyBuffBiz.h"
#include "hub/GetBigBall.h"
#include "hub/GetDiamondLayer.h"
#include "hub/GetGold.h"
#include "hub/GetGoldVideoLayer.h"
#include "hub/Merged.h"
#include "hub/MergedController.h"
#include "hub/screen/HubSceneFixture.h"
#include "platform/ui/Label.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;
using BuffType = FlyBuffBiz::BuffType;

namespace {
// Large against what the few balls harvest meanwhile, so each payout stands out.
constexpr double kProfit = 1e6;
constexpr double kHarvestSlack = 1000;
}  // namespace

// Each hamster outcome opens its popup, and the answer pays exactly what the popup shows.
TEST_F(HubScene, EachHamsterOutcomeOpensItsPopupAndPaysWhatItShows) {
    struct Case {
        const char* name;
        BuffType type;
        const char* button;
        double goldTimes;  // the shown gold times this
        int diamonds;
    };
    const Case cases[] = {
        {"free gold", BuffType::AddGold, "Canvas/GetGold/Root/Collect", 1, 0},
        {"free gold by video", BuffType::AddGold, "Canvas/GetGold/Root/Video", 5, 0},
        {"video gold", BuffType::AddGoldVideo, "Canvas/GetGoldVideoLayer/Root/Video", 10, 0},
        {"video gold refused", BuffType::AddGoldVideo, "Canvas/GetGoldVideoLayer/Root/Close", 0, 0},
        {"diamonds", BuffType::AddDiamond, "Canvas/GetDiamondLayer/Root/Video", 0, 100},
        {"diamonds refused", BuffType::AddDiamond, "Canvas/GetDiamondLayer/Root/Close", 0, 0}};
    data().plantLvs = {1};
    data().playerLevel = 6;
    Load();
    auto& p = hub()->popups;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data().profitPerSecond = kProfit;
        mgr()->flyBuffBiz->ChangeState(c.type);
        game.seconds(0.6);
        double shown = 0;
        if (c.type == BuffType::AddGold) {
            ASSERT_TRUE(p.getGoldLayer->IsOpen());
            shown = p.getGoldLayer->num;
        } else if (c.type == BuffType::AddGoldVideo) {
            ASSERT_TRUE(p.getGoldVideoLayer->IsOpen());
            shown = p.getGoldVideoLayer->num;
        } else {
            ASSERT_TRUE(p.getDiamondLayer->IsOpen());
            EXPECT_EQ(p.getDiamondLayer->num, 100);
        }
        if (c.type != BuffType::AddDiamond) {
            EXPECT_GE(shown, kProfit * 60);
            EXPECT_LE(shown, kProfit * 300);
        }
        const double gold = data().gold;
        const int diamonds = data().diamond;
        ASSERT_TRUE(game.tap(c.button));
        game.seconds(6);  // video, flight or diamond shower, exits
        EXPECT_NEAR(data().gold - gold, shown * c.goldTimes, kHarvestSlack);
        EXPECT_EQ(data().diamond - diamonds, c.diamonds);
        EXPECT_EQ(mgr()->popLayerNum, 0);
        EXPECT_FALSE(p.currency.promotion->states.create);
    }
}

// The big ball: the video places it; while the offer is open no gift box falls, and closing it
// lets them fall again.
TEST_F(HubScene, TheBigBallOfferPlacesItsBallAndReleasesTheBoxes) {
    data().plantLvs = {9};
    data().level = 9;
    data().playerLevel = 6;
    Load();
    auto& p = hub()->popups;
    for (const char* button : {"Canvas/GetBigBall/Root/Video", "Canvas/GetBigBall/Root/No"}) {
        SCOPED_TRACE(button);
        mgr()->flyBuffBiz->ChangeState(BuffType::BigBall);
        game.seconds(0.6);
        ASSERT_TRUE(p.getBigBall->IsOpen());
        EXPECT_TRUE(mgr()->inUpdateBoxAd);
        const int target = p.getBigBall->ballTarget->level;
        const auto before = data().plantLvs;
        ASSERT_TRUE(game.tap(button));
        game.seconds(6);
        EXPECT_FALSE(mgr()->inUpdateBoxAd);
        const int gained =
            static_cast<int>(std::count(data().plantLvs.begin(), data().plantLvs.end(), target) -
                             std::count(before.begin(), before.end(), target));
        EXPECT_EQ(gained, std::string_view(button).ends_with("Video") ? 1 : 0);
    }
}

// The gold shop, reached through the side menu: an offer sells for its diamonds, a short purse
// buys nothing, and the free gold of the first offer is paid only once per hub start.
TEST_F(HubScene, TheGoldShopSellsForDiamondsAndGivesItsFreeGoldOnce) {
    data().playerLevel = 10;
    data().diamond = 500;
    Load();
    data().profitPerSecond = kProfit;
    ASSERT_TRUE(game.tap("Canvas/Merged/DisplayMore/More"));
    game.seconds(0.6);
    ASSERT_TRUE(game.tap("Canvas/Merged/DisplayMore/BuyGold"));
    game.seconds(0.6);
    BuyGoldLayer* shop = hub()->popups.buyGoldLayer;
    ASSERT_TRUE(shop->IsOpen());

    // Offer 1: 300 diamonds for an hour of profit.
    double gold = data().gold;
    ASSERT_TRUE(game.tap("Canvas/BuyGoldLayer/Root/Item1/Buy"));
    game.seconds(0.2);
    EXPECT_EQ(data().diamond, 200);
    EXPECT_NEAR(data().gold - gold, kProfit * 3600, kHarvestSlack);
    // Again, with 200 diamonds left: refused.
    gold = data().gold;
    ASSERT_TRUE(game.tap("Canvas/BuyGoldLayer/Root/Item1/Buy"));
    game.seconds(0.6);
    EXPECT_EQ(data().diamond, 200);
    EXPECT_NEAR(data().gold, gold, kHarvestSlack);

    // Offer 0: free for a video, then only for its diamonds.
    gold = data().gold;
    ASSERT_TRUE(game.tap("Canvas/BuyGoldLayer/Root/Item0/Free"));
    game.seconds(4);
    EXPECT_NEAR(data().gold - gold, kProfit * 1800, kHarvestSlack);
    EXPECT_TRUE(mgr()->diamondShopBiz->HasUseFreeGold());
    EXPECT_FALSE(shop->items[0]->btnFree->states.create);
    EXPECT_TRUE(shop->items[0]->btnBuy->states.create);
    ASSERT_TRUE(game.tap("Canvas/BuyGoldLayer/Root/Close"));
    game.seconds(1);
    EXPECT_EQ(mgr()->popLayerNum, 0);
    ASSERT_TRUE(game.tap("Canvas/Merged/DisplayMore/BuyGold"));
    game.seconds(0.6);
    EXPECT_FALSE(shop->items[0]->btnFree->states.create);
    gold = data().gold;
    ASSERT_TRUE(game.tap("Canvas/BuyGoldLayer/Root/Item0/Buy"));  // 200 diamonds: just enough
    game.seconds(0.2);
    EXPECT_EQ(data().diamond, 0);
    EXPECT_NEAR(data().gold - gold, kProfit * 1800, kHarvestSlack);
}

// A bonus button pays once, leaves its label rising where it was and a burst that goes back to
// its pool a second later.
TEST_F(HubScene, ABonusButtonPaysOnceAndLeavesItsLabelAndBurst) {
    Load();
    BuffButton* button = nullptr;
    for (BuffButton* b : mgr()->buffBtnLst)
        if (b->buffType == BuffButton::BuffType::AddDiamond) button = b;
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->poolDesc, nullptr);
    ASSERT_NE(button->poolAnim, nullptr);
    const int diamonds = data().diamond;
    ASSERT_TRUE(game.tap("Canvas/BuffButton0"));
    game.seconds(0.5);
    EXPECT_EQ(data().diamond, diamonds + 5);
    EXPECT_FALSE(button->states.create);
    EXPECT_EQ(std::count(mgr()->buffBtnLst.begin(), mgr()->buffBtnLst.end(), button), 0);
    ASSERT_EQ(button->poolDesc->Count(), 1);
    auto* label = dynamic_cast<Kestrow::Entities::Text*>(button->poolDesc->Element(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->components.text->text, "+ 5");
    EXPECT_EQ(button->poolAnim->Count(), 1);
    game.seconds(2);
    EXPECT_EQ(button->poolAnim->Count(), 0);
    EXPECT_EQ(button->poolDesc->Count(), 0);
}
