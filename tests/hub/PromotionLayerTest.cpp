// The seven-day check-in in the hub scene, on the clock override: one card a local day, the
// doubled claim by video, a missed day, the seventh day and the new cycle after it.
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/PersistData.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "framework/Times.h"
#include "hub/DisplayMore.h"
#include "hub/DisplayPromotionElement.h"
#include "hub/HubScene.h"
#include "hub/Merged.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/PromotionLayer.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using Card = DisplayPromotionElement;

namespace {

struct Hub_CheckIn : ::testing::Test {
    testing_support::TestGame game;

    void SetUp() override {
        RegisterHubScene(game.engine());
        for (int& lv : data().plantLvs) lv = 0;
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
    }
    Kestrow::GameDataModel& data() { return Controller::instance->dao->GameData; }
    MergedController* hub() { return game.node<MergedController>("MergedController"); }
    PromotionLayer& layer() { return *hub()->popups.promotionLayer; }
    Card& card(int day) { return *layer().elements[static_cast<size_t>(day)]; }
    void tap(Kestrow::Node* node) {
        ASSERT_NE(node, nullptr);
        platform::Vec2 at = node->object().getComponent<platform::RectTransform>()->screenRect().center();
        game.engine().events().pointerDown(0, at);
        game.frames(1);
        game.engine().events().pointerUp(0, at);
        game.frames(1);
    }
    void open() {
        auto* menu = hub()->screens.mergedLayer->displayMore;
        if (!menu->isShow) {
            ASSERT_TRUE(game.tap("Canvas/Merged/DisplayMore/More"));  // the side menu slides out
            game.seconds(0.6);
        }
        ASSERT_TRUE(game.tap("Canvas/Merged/DisplayMore/CheckIn"));
        game.seconds(0.6);
        ASSERT_TRUE(layer().IsOpen());
    }
    // Lets the diamond popup pay and go, and the layer close when it was asked to.
    void settle() {
        game.seconds(0.5);
        for (int f = 0; f < 600 && hub()->popups.currency.promotion->states.create; ++f) game.frames(1);
        game.seconds(0.6);
    }
    int current() {
        int n = -1;
        for (int i = 0; i < 7; ++i)
            if (card(i).GetState() == Card::State::CURRENT) {
                EXPECT_EQ(n, -1) << "one card at a time";
                n = i;
            }
        return n;
    }
    // To 01:00 of the local day `days` after today.
    void toDay(int days) {
        const int now = Kestrow::Times::Now();
        game.clock().advance(Kestrow::Times::DayFirstSecond() - 60 + days * 86400 + 3600 - now);
    }
    bool badge() { return hub()->screens.mergedLayer->nodeRedSignin->states.create; }
};

}  // namespace

TEST_F(Hub_CheckIn, OneCardADayDoubledByVideoAndAMissedDayKeepsTheCycle) {
    EXPECT_TRUE(badge()) << "nothing taken today";
    open();
    ASSERT_EQ(current(), 0);
    int diamonds = data().diamond;
    tap(&card(0));
    settle();
    EXPECT_EQ(data().diamond, diamonds + 50);
    EXPECT_FALSE(badge());
    // The same day: the card is taken, the buttons are gone and nothing pays again.
    ASSERT_TRUE(layer().IsOpen()) << "days 1 to 6 leave the layer open";
    EXPECT_EQ(current(), -1);
    EXPECT_EQ(card(0).GetState(), Card::State::COMPLETE);
    EXPECT_FALSE(layer().buttons.btnGet->object().activeInHierarchy());
    EXPECT_TRUE(layer().nodeHasCheckIn->states.create);
    card(0).Click();
    card(1).Click();
    layer().OnGet();
    settle();
    EXPECT_EQ(data().diamond, diamonds + 50);
    open();
    EXPECT_EQ(current(), -1) << "not before 00:01 of the next local day";

    // The next day: the second card, twice over for a video.
    tap(layer().buttons.close);
    game.seconds(0.6);
    toDay(1);
    open();
    ASSERT_EQ(current(), 1);
    diamonds = data().diamond;
    tap(layer().buttons.btnFree);
    settle();
    EXPECT_EQ(data().diamond, diamonds + 2 * 100);
    EXPECT_EQ(data().checkInDay, 2);

    // Two days missed: the cycle goes on with day three.
    if (layer().IsOpen()) tap(layer().buttons.close);
    game.seconds(0.6);
    toDay(3);
    open();
    ASSERT_EQ(current(), 2);
    diamonds = data().diamond;
    tap(layer().buttons.btnGet);
    settle();
    EXPECT_EQ(data().diamond, diamonds + 200);
    EXPECT_FALSE(layer().IsOpen()) << "the claim button closes the layer";
}

TEST_F(Hub_CheckIn, TheSeventhDayClosesTheLayerFirstAndANewCycleFollows) {
    data().checkInDay = 6;
    open();
    ASSERT_EQ(current(), 6);
    const int diamonds = data().diamond;
    tap(&card(6));
    game.frames(2);
    EXPECT_TRUE(layer().IsHiding() || !layer().states.create) << "closed before the diamonds show";
    EXPECT_TRUE(hub()->popups.currency.promotion->states.create);
    settle();
    EXPECT_EQ(data().diamond, diamonds + 500);
    EXPECT_EQ(data().checkInDay, 7);

    open();
    EXPECT_EQ(current(), -1);
    tap(layer().buttons.close);
    game.seconds(0.6);
    toDay(1);
    open();
    EXPECT_EQ(current(), 0) << "a new cycle starts at day one";
    for (int i = 1; i < 7; ++i) EXPECT_EQ(card(i).GetState(), Card::State::NORMAL) << i;
}
