/*
 * Runs the currency display inside a test game and reads its labels, level bar and coin shower
 * back. The fixture fills the player's record and builds the display, which stays hidden until a
 * test calls Create. While it is shown, changes to the record reach the labels through the static
 * change events of PersistData, and Destroy takes the handlers off again. The shower tests count
 * callbacks and pooled coins as game time advances.
 */
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/misc/DisplayCurrency.h"
#include "application/misc/DisplayFlyGold.h"
#include "application/ui/UiFactory.h"
#include "content/ContentLibrary.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Progress.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"
#include "platform/ui/Label.h"
#include "support/TestGame.h"

using namespace Kestrow;
using namespace Kestrow::Application;
using Kestrow::Application::Misc::DisplayCurrency;
using testing_support::TestGame;

namespace {

struct CurrencyDisplay : ::testing::Test {
    TestGame game;
    PersistData* dao = nullptr;
    DisplayCurrency* display = nullptr;

    // The record's fields are written directly and not through AddGold or AddDiamond. The display
    // has to read them itself when it is created.
    void SetUp() override {
        content::registerContent(game.engine().resources());
        dao = Controller::instance->dao;
        dao->GameData.gold = 123456;
        dao->GameData.diamond = 42;
        dao->GameData.playerLevel = 7;
        dao->GameData.exp = 0;
        dao->GameData.maxExp = 9;
        dao->GameData.profitPerSecond = 2480;
        platform::Object* canvas = Ui::UiFactory::MakeCanvas(game.engine(), "Canvas");
        display = DisplayCurrency::Build(canvas);
        game.frames(1);
    }
    static std::string text(Entities::Text* t) { return t->components.text->text; }
};

}  // namespace

TEST_F(CurrencyDisplay, FollowsTheRecordOnlyWhileShown) {
    // Other listeners may already be registered, so later counts are compared with this one and
    // not with zero.
    const size_t goldListeners = PersistData::OnGoldChange.size();
    ASSERT_FALSE(display->states.create);

    display->Create(true);
    EXPECT_EQ(text(display->txtGold), MoneyFormat::Default(123456));
    // The amount is cut, not rounded: 123.456 thousand shows as 123.45K, where rounding would give
    // 123.46K.
    EXPECT_EQ(text(display->txtGold), "123.45K");
    EXPECT_EQ(text(display->txtDiamond), "42");
    EXPECT_EQ(text(display->txtLv), "7");
    EXPECT_EQ(text(display->txtProfit), "2,480/" + I18NManager::Instance().GetValue("secondDen"));
    EXPECT_FLOAT_EQ(Node_Progress::GetProgress(display->nodeLvProgress), 0.2f);
    EXPECT_EQ(PersistData::OnGoldChange.size(), goldListeners + 1);

    // It has to be set before AddGold, because assigning the field announces nothing and the gold
    // event is what redraws the rate.
    dao->GameData.profitPerSecond = 1.5e6;  // the rate is rewritten with the gold
    dao->AddGold(2000000);
    dao->AddDiamond(8);
    dao->GameData.exp = 9;
    // The new exp was assigned directly, so this call is what tells the display to move its bar.
    dao->OnUiExp();
    EXPECT_EQ(text(display->txtGold), MoneyFormat::Default(2123456));
    EXPECT_EQ(text(display->txtDiamond), "50");
    EXPECT_EQ(text(display->txtProfit).substr(0, 6), "1.50M/");
    // Nine exp of nine gives 0.2 + 0.8 * 9 / 10 = 0.92: the divisor is maxExp + 1, so the bar
    // stops short of full.
    EXPECT_FLOAT_EQ(Node_Progress::GetProgress(display->nodeLvProgress), 0.2f + 0.8f * 9 / 10);
    // The changed labels pulse and settle back.
    game.seconds(0.05);
    EXPECT_GT(Node_Scale::GetScaleX(display->txtGold), 1.0f);
    game.seconds(0.3);
    EXPECT_FLOAT_EQ(Node_Scale::GetScaleX(display->txtGold), 1.0f);

    // Hidden, it stops listening; shown again, it is right at once.
    display->Destroy(true);
    EXPECT_EQ(PersistData::OnGoldChange.size(), goldListeners);
    dao->AddGold(1);
    EXPECT_EQ(text(display->txtGold), MoneyFormat::Default(2123456));
    display->Create(true);
    EXPECT_EQ(text(display->txtGold), MoneyFormat::Default(2123457));

    // Destroyed while shown, it leaves no handler behind.
    display->Create(true);  // a second create does not add a second handler
    EXPECT_EQ(PersistData::OnGoldChange.size(), goldListeners + 1);
    display->object().destroy();
    game.frames(1);
    EXPECT_EQ(PersistData::OnGoldChange.size(), goldListeners);
    EXPECT_EQ(PersistData::OnDiamondChange.size(), 0u);
    // Raising both events after the object is gone would call into a destroyed display if a
    // handler had stayed registered.
    dao->AddGold(5);
    dao->AddDiamond(5);
}

// The fill is 0.2 + 0.8 * exp / (maxExp + 1). For 5 of 9 that is 0.2 + 0.8 * 0.5 = 0.6. A maxExp
// of -1 would make the divisor zero, and there the empty fill of 0.2 is expected.
TEST(CurrencyDisplay_Exp, BarShowsAFifthEmptyAndNeverFills) {
    struct Case {
        int exp, maxExp;
        float fill;
    };
    for (Case c :
         {Case{0, 10, 0.2f}, Case{10, 10, 0.2f + 0.8f * 10 / 11}, Case{5, 9, 0.6f}, Case{3, -1, 0.2f}}) {
        SCOPED_TRACE(c.exp);
        EXPECT_FLOAT_EQ(DisplayCurrency::ExpFill(c.exp, c.maxExp), c.fill);
    }
}

TEST_F(CurrencyDisplay, CoinShowerCallsEachActionOnceAfterItsLastCoin) {
    display->Create(true);
    int first = 0, second = 0;
    display->ShowAddGoldBuff(nullptr, 0, -400, 0, [&] { ++first; });
    // Read with no frame in between, so the coins must already count as flying when
    // ShowAddGoldBuff returns. Their number may be anything from 30 to 70.
    const int coins = display->FlyingCoins();
    EXPECT_GE(coins, 30);
    EXPECT_LE(coins, 70);
    game.seconds(0.2);
    // The second shower starts while the first is in the air. Both actions must survive the
    // overlap and run once each.
    display->ShowAddGoldBuff(nullptr, 0, -400, 0, [&] { ++second; });
    EXPECT_EQ(first, 0);
    game.seconds(2.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(display->FlyingCoins(), 0);
    EXPECT_EQ(display->poolImgGold->Count(), 0);  // every coin went back to its pool

    // Hidden mid-shower: the coins go home and the caller still hears the end once.
    display->ShowAddGoldBuff(nullptr, 0, -400, 0, [&] { ++first; });
    game.seconds(0.1);
    display->Destroy(true);
    // No frame passes after Destroy, so the pending action has to run inside it. The extra second
    // below shows that no leftover timer runs it again.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(display->poolImgGold->Count(), 0);
    game.seconds(1.0);
    EXPECT_EQ(first, 2);

    // Nowhere to show coins: the action runs at once.
    display->nodeEff = nullptr;
    // No time is advanced before the check, so the action must have run before the call returned.
    display->ShowAddGoldBuff(nullptr, 0, 0, 0, [&] { ++second; });
    EXPECT_EQ(second, 2);
}

TEST_F(CurrencyDisplay, FlyGoldWritesMoney) {
    auto* fly = Misc::DisplayFlyGold::Build(game.find("Canvas"));
    game.frames(1);
    fly->SetGold(1234567.0);
    EXPECT_EQ(text(fly->txtGold), MoneyFormat::Default(1234567.0));
}
