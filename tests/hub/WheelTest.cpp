// The lucky wheel in the hub scene: free and video spins, what each stop pays, the recovery of
// the free spin on the wall clock, and taps that come too fast.
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/PersistData.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiButton.h"
#include "hub/HubScene.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/Wheel.h"
#include "hub/WheelBox.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "rewards/WheelDraw.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;

namespace {

struct Hub_Wheel : ::testing::Test {
    testing_support::TestGame game;

    void SetUp() override {
        RegisterHubScene(game.engine());
        Kestrow::GameDataModel& d = data();
        d.playerLevel = 6;
        d.gold = 1000;
        d.diamond = 0;
        // Two balls that earn, ten empty places: every segment can come up.
        for (int& lv : d.plantLvs) lv = 0;
        d.plantLvs[0] = 5;
        d.plantLvs[1] = 6;
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
    }
    Kestrow::GameDataModel& data() { return Controller::instance->dao->GameData; }
    MergedController* hub() { return game.node<MergedController>("MergedController"); }
    Wheel& wheel() { return *hub()->screens.wheel; }
    void tap(Kestrow::Node* node) {
        ASSERT_NE(node, nullptr);
        platform::Vec2 at = node->object().getComponent<platform::RectTransform>()->screenRect().center();
        game.engine().events().pointerDown(0, at);
        game.frames(1);
        game.engine().events().pointerUp(0, at);
        game.frames(1);
    }
    void open() {
        ASSERT_TRUE(game.tap("Canvas/Merged/WheelNode/Wheel"));
        game.seconds(0.6);
        ASSERT_TRUE(wheel().states.create);
    }
    // Lets the spin end and its prize popup close.
    void finish() {
        game.seconds(6.0);
        ASSERT_FALSE(wheel().IsSpinning());
        WheelBox* box = hub()->popups.wheelBox;
        if (box->IsOpen()) tap(box->buttons.btnGet);
        game.seconds(1.0);
        // The diamond prize's popup closes by itself.
        for (int f = 0; f < 600 && hub()->popups.currency.promotion->states.create; ++f) game.frames(1);
    }
    int balls() {
        int n = 0;
        for (int lv : data().plantLvs) n += lv > 0 && lv <= 50;
        return n;
    }
};

}  // namespace

TEST_F(Hub_Wheel, EachStopPaysItsSegment) {
    open();
    ASSERT_EQ(data().freeWheelCount, 1);
    bool seen[WheelDraw::kSegments] = {};
    // The free spin, then video spins, each checked against the segment it stopped on.
    for (int spin = 0; spin < 14; ++spin) {
        Kestrow::GameDataModel& d = data();
        const double gold = d.gold;
        const int diamonds = d.diamond;
        const float speed = d.rainSpeedBuffTime, money = d.rainMoneyBuffTime;
        const int balls0 = balls();
        const double profit = d.profitPerSecond;
        tap(spin == 0 ? wheel().buttons.btnFree : wheel().buttons.action2);
        for (int f = 0; f < 600 && !wheel().IsSpinning(); ++f) game.frames(1);  // the video plays first
        ASSERT_TRUE(wheel().IsSpinning()) << spin;
        const int index = wheel().wheel->ChosenIndex();
        finish();
        seen[index] = true;
        // Buff timers run down while the wheel turns: compare with a margin of the spin's length.
        switch (index) {
            case 0:
            case 2: {
                const double factor = index == 0 ? WheelDraw::kProfit4H : WheelDraw::kProfit24;
                EXPECT_NEAR(d.gold - gold, WheelDraw::Gold(factor, profit), profit * 20 + 1) << spin;
                break;
            }
            case 1:
                EXPECT_NEAR(d.rainSpeedBuffTime - speed, Wheel::kSpeedSeconds, 8) << spin;
                break;
            case 3:
                EXPECT_NEAR(d.rainMoneyBuffTime - money, Wheel::kBoosterSeconds, 8) << spin;
                break;
            case 4:
                EXPECT_EQ(d.diamond - diamonds, Wheel::kDiamondPrize) << spin;
                break;
            case 5:
                EXPECT_EQ(balls() - balls0, 4) << spin;
                break;
        }
        if (index != 4) {
            EXPECT_EQ(d.diamond, diamonds) << spin;
        }
        if (index != 5) {
            EXPECT_EQ(balls(), balls0) << spin;
        }
        EXPECT_EQ(d.freeWheelCount, 0);
    }
    EXPECT_TRUE(seen[1] && seen[3]) << "the common segments came up";
}

TEST_F(Hub_Wheel, FastTapsTakeOneSpinAndTheFreeSpinComesBackAfterEightHours) {
    open();
    const int videos = game.ads().videoPlays();
    tap(wheel().buttons.btnFree);
    tap(wheel().buttons.btnFree);
    wheel().OnAction2();
    wheel().OnAction1();
    EXPECT_EQ(data().freeWheelCount, 0);
    EXPECT_EQ(game.ads().videoPlays(), videos) << "no video asked for while the wheel turns";
    finish();
    const int next = data().nextWheelCountRecove;
    EXPECT_TRUE(wheel().buttons.action2->object().activeInHierarchy());
    EXPECT_FALSE(wheel().buttons.btnFree->object().activeInHierarchy());

    // Past the instant with the screen open: nothing comes back until it is shown again.
    game.clock().advance(8 * 3600 + 5);
    game.seconds(1.0);
    EXPECT_EQ(data().freeWheelCount, 0);
    tap(wheel().buttons.close);
    game.seconds(0.5);
    EXPECT_FALSE(wheel().states.create);
    open();
    EXPECT_EQ(data().freeWheelCount, 1);
    EXPECT_GT(data().nextWheelCountRecove, next);
    EXPECT_TRUE(wheel().buttons.btnFree->object().activeInHierarchy());
    // Shown again soon after: still one.
    tap(wheel().buttons.close);
    game.seconds(0.5);
    open();
    EXPECT_EQ(data().freeWheelCount, 1);
}
