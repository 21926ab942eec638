/*
 * Buys balls and boosters in the store and checks what is charged, what the rows then show and
 * what reaches the hub's places. The tests tap the rows by their path, so the order of the rows
 * matters for the boosters, which move up as cards are sold. Prices are read from the
 * configuration and not written out, so the tests hold when those numbers change. The booster test
 * runs two games on one folder to see that the effects last.
 */
#include <filesystem>
#include <string>

#include "application/KsConfig.h"
#include "framework/MoneyFormat.h"
#include "hub/DisplayStoreBall.h"
#include "hub/Merged.h"
#include "hub/Store.h"
#include "hub/screen/HubSceneFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "support/TempFolder.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;
using Notice = ConNotifications::Type;

namespace {

// Names the first row, not a fixed card: once the first money card is sold, the same path offers
// the second.
constexpr const char* kBoosterBuy = "Canvas/Store/Root/Section2/Content/Booster0/Diamond";

// A missing label gives a text that no row shows, so the comparison fails with a readable message
// instead of a crash.
std::string Label(testing_support::TestGame& game, const std::string& path) {
    auto* t = game.node<platform::Label>(path);
    return t ? t->text : std::string("<none>");
}

// A missing object counts as hidden, so a false result does not tell the two cases apart.
bool Shown(testing_support::TestGame& game, const std::string& path) {
    platform::Object* o = game.find(path);
    return o && o->activeInHierarchy();
}

}  // namespace

TEST_F(HubScene, TheStoreSellsBallsByStateAndRefusesOnAFullHub) {
    data().level = 5;  // levels 1-2 for gold, 3 for diamonds, 4 and 5 seen, 6 on locked
    data().diamond = 100;
    Load();
    ASSERT_TRUE(game.tap("Canvas/Merged/Shop"));
    game.seconds(0.5);
    ASSERT_TRUE(hub()->screens.store->IsOpen());
    // The hub's bonus buttons and their captions do not show beside the store.
    EXPECT_FALSE(game.find("Canvas/BuffButton3")->activeInHierarchy());
    const std::string rows = "Canvas/Store/Root/Section1/Content/";
    EXPECT_TRUE(Shown(game, rows + "Ball2/Gold"));
    EXPECT_FALSE(Shown(game, rows + "Ball2/Diamond"));
    EXPECT_TRUE(Shown(game, rows + "Ball3/Diamond"));
    EXPECT_TRUE(Shown(game, rows + "Ball4/Unopen"));
    EXPECT_EQ(Label(game, rows + "Ball4/Name"), Misc::KsConfig::Instance().ballLst[3].name);
    EXPECT_EQ(Label(game, rows + "Ball6/Name"), "???");
    for (const char* b : {"Gold", "Diamond", "Free"}) EXPECT_FALSE(Shown(game, rows + "Ball6/" + b)) << b;

    // Three diamond buys fill the three free places, each at the price then asked.
    int diamonds = 100;
    // A new player has four places and a ball in place 0, so the purchases land in places 1, 2 and
    // 3.
    for (int place = 1; place <= 3; ++place) {
        // Read before the tap, because the purchase can change the price for the next one.
        const int price = Misc::KsConfig::Instance().ballLst[2].curDiamondCost;
        ASSERT_TRUE(game.tap(rows + "Ball3/Diamond"));
        game.frames(2);
        diamonds -= price;
        EXPECT_EQ(data().plantLvs[static_cast<size_t>(place)], 3);
        EXPECT_EQ(data().diamond, diamonds);
    }
    EXPECT_EQ(Label(game, rows + "Ball3/Diamond/Label"),
              std::to_string(Misc::KsConfig::Instance().ballLst[2].curDiamondCost));
    // The fourth purchase finds no place. The refusal must come before any payment, so the
    // diamonds stay as they were.
    ASSERT_TRUE(game.tap(rows + "Ball3/Diamond"));
    game.frames(2);
    EXPECT_TRUE(bannerShown(Notice::NOEMPTYPLACE));
    EXPECT_EQ(data().diamond, diamonds);

    ASSERT_TRUE(game.tap("Canvas/Store/Root/Close"));
    game.seconds(0.6);
    EXPECT_EQ(Controller::instance->state, Controller::State::MERGED);
    EXPECT_TRUE(hub()->screens.mergedLayer->states.create);
    EXPECT_TRUE(game.find("Canvas/BuffButton3")->activeInHierarchy());
}

TEST(StoreBoosters, ABoughtBoosterIsPaidOnceChangesTheRatesAndStays) {
    testing_support::TempFolder temp("rollmerge-store-booster-test");
    const auto& folder = temp.path();
    // Refers to the accessor function, not to the configuration object, which is why it is called
    // as money() below.
    const auto& money = Misc::KsConfig::Instance;
    {
        testing_support::TestGame game(folder, true);
        RegisterHubScene(game.engine());
        Controller::instance->dao->GameData.diamond = 400;
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
        auto& d = Controller::instance->dao->GameData;
        ASSERT_TRUE(game.tap("Canvas/Merged/Shop"));
        game.seconds(0.5);
        ASSERT_TRUE(game.tap("Canvas/Store/Root/Tab2"));
        game.frames(2);
        // The next ones on sale lead the list, a money card before a discount card.
        ASSERT_TRUE(game.tap(kBoosterBuy));
        game.frames(2);
        int left = 400 - money().moneyBoosterLst[0].price;
        EXPECT_EQ(d.diamond, left);
        // `num` is a percentage: a card with 50 would make the factor 1.5. For the discount below,
        // 20 would give 0.8.
        EXPECT_FLOAT_EQ(d.boosterMoney, 1 + money().moneyBoosterLst[0].num / 100.0f);
        EXPECT_EQ(Label(game, std::string(kBoosterBuy) + "/Label"),
                  std::to_string(money().moneyBoosterLst[1].price));
        ASSERT_TRUE(game.tap(kBoosterBuy));  // the second money card costs more than is left
        game.frames(2);
        EXPECT_EQ(d.diamond, left);
        EXPECT_EQ(d.boosterMoneyLv, 1);
        // The second money card still holds row 0, so the first discount card is in row 1.
        ASSERT_TRUE(game.tap("Canvas/Store/Root/Section2/Content/Booster1/Diamond"));
        game.frames(2);
        left -= money().discountBoosterLst[0].price;
        EXPECT_EQ(d.diamond, left);
        EXPECT_FLOAT_EQ(d.discount, 1 - money().discountBoosterLst[0].num / 100.0f);

        // The ball rows show the discounted gold price.
        ASSERT_TRUE(game.tap("Canvas/Store/Root/Tab1"));
        game.frames(2);
        // The list price in the configuration is not reduced itself; the discount is multiplied in
        // for the label.
        const double cost = money().ballLst[0].curGoldCost * d.discount;
        EXPECT_EQ(Label(game, "Canvas/Store/Root/Section1/Content/Ball1/Gold/Label"),
                  Kestrow::MoneyFormat::Default(cost));
    }
    {
        testing_support::TestGame game(folder, true);
        RegisterHubScene(game.engine());
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
        auto& d = Controller::instance->dao->GameData;
        EXPECT_EQ(d.boosterMoneyLv, 1);
        EXPECT_EQ(d.discountLv, 1);
        EXPECT_FLOAT_EQ(d.boosterMoney, 1 + money().moneyBoosterLst[0].num / 100.0f);
        EXPECT_FLOAT_EQ(d.discount, 1 - money().discountBoosterLst[0].num / 100.0f);
        // Each card is paid for once: loading the record applies the boosters again but takes no
        // more diamonds.
        EXPECT_EQ(d.diamond, 400 - money().moneyBoosterLst[0].price - money().discountBoosterLst[0].price);
    }
}

TEST_F(HubScene, TheBallListScrollsWithinItsEndsAndADragBuysNothing) {
    // Enough gold for a purchase, so a drag that wrongly pressed the button would show up as one
    // empty place fewer.
    data().gold = 1e12;
    Load();
    ASSERT_TRUE(game.tap("Canvas/Merged/Shop"));
    game.seconds(0.5);
    Store* store = hub()->screens.store;
    const int empty = mgr()->GetEmptyPlaceCount();
    // A drag that starts on a buy button scrolls the list; the button is not pressed.
    ASSERT_TRUE(game.drag("Canvas/Store/Root/Section1/Content/Ball1/Gold", 0, -400));
    game.seconds(1);
    // The bound is below the 400 dragged, so the test does not depend on the exact distance
    // scrolled.
    EXPECT_GT(store->scroll1->Position().y, 300);
    EXPECT_EQ(mgr()->GetEmptyPlaceCount(), empty);
    // Eight long drags push well past the end; after two seconds the list must rest exactly on its
    // limit.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(game.drag("Canvas/Store/Root/Section1", 0, -1500, 4));
    game.seconds(2);
    EXPECT_EQ(store->scroll1->Position().y, store->scroll1->maxPosition.y);
    // A list that fits its window would have both ends at 0, and the check above would then prove
    // nothing.
    EXPECT_GT(store->scroll1->maxPosition.y, 0);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(game.drag("Canvas/Store/Root/Section1", 0, 1500, 4));
    game.seconds(2);
    EXPECT_EQ(store->scroll1->Position().y, 0);
}
