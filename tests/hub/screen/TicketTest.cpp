/*
 * Checks the daily refill of tickets on a bare record, then the Endless card and its ticket popup
 * in the loaded hub. The hub tests put the next refill an hour ahead before Load, so that the
 * ticket count they set is not topped up behind their back.
 */
#include "application/KsData.h"
#include "framework/Times.h"
#include "hub/BuyTicket.h"
#include "hub/Merged.h"
#include "hub/screen/HubSceneFixture.h"
#include "platform/ui/Label.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;

TEST(BuyTicket_TopUp, OncePerDayUpToThree) {
    // A fixed time keeps the result independent of the day the test runs.
    const int now = 1773144000;
    // The refill lifts the count to three but never lowers it: 0 becomes 3, while 7 stays 7.
    for (auto [held, after] : {std::pair{0, 3}, {1, 3}, {2, 3}, {3, 3}, {7, 7}}) {
        SCOPED_TRACE(held);
        Kestrow::GameDataModel d;
        d.ticketCount = held;
        d.nextTickCheckTime = now - 1;
        EXPECT_TRUE(BuyTicket::DailyTopUp(d, now));
        EXPECT_EQ(d.ticketCount, after);
        // The next refill is due at the end of the current day, not 24 hours from now: at 15:00 it
        // is nine hours away.
        EXPECT_EQ(d.nextTickCheckTime, Kestrow::Times::DayFirstSecond(now) + Kestrow::Times::Hours(24));
        // Emptied on purpose, so a second refill on the same day could not go unnoticed.
        d.ticketCount = 0;
        EXPECT_FALSE(BuyTicket::DailyTopUp(d, now));  // the same day again
        EXPECT_EQ(d.ticketCount, 0);
    }
}

TEST_F(HubScene, EndlessSpendsATicketOrOffersOne) {
    Controller::instance->counter->values.level = 5;
    data().ticketCount = 0;
    data().nextTickCheckTime = static_cast<int>(game.clock().localNow()) + 3600;
    data().diamond = 60;
    Load();
    BuyTicket* popup = hub()->popups.buyTicket;
    ASSERT_TRUE(game.tap("Canvas/Merged/Endless"));
    game.seconds(0.5);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(data().ticketCount, 0);
    EXPECT_EQ(scene(), "Menu");

    // An advert closed early earns no ticket, and the popup stays open for another try.
    game.setAds(platform::ScriptedAdNetwork::Behaviour::CloseEarly);
    ASSERT_TRUE(game.tap("Canvas/BuyTicket/Root/Free"));
    game.seconds(1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(data().ticketCount, 0);

    ASSERT_TRUE(game.tap("Canvas/BuyTicket/Root/Get"));
    game.seconds(0.6);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(data().ticketCount, 1);
    // The ticket cost 50 of the 60 diamonds. It does not start the run; that takes the second tap
    // on the card, which spends it.
    EXPECT_EQ(data().diamond, 10);

    ASSERT_TRUE(game.tap("Canvas/Merged/Endless"));
    game.frames(2);
    EXPECT_EQ(scene(), "Application");
    EXPECT_EQ(data().ticketCount, 0);
    EXPECT_EQ(Controller::instance->counter->gameType, KsData::GameType::ENDLESS);
}

// The locked card says at which level it opens and takes no ticket; from the
// opening level the lock is gone and the card shows the tickets and the best distance.
TEST_F(HubScene, TheLockedEndlessCardSaysAtWhichLevelItOpens) {
    // One level short of opening. The expected text below also ties the constant to 5.
    Controller::instance->counter->values.level = KsData::ENDLESS_UNLOCK_LV - 1;
    data().ticketCount = 2;
    data().nextTickCheckTime = static_cast<int>(game.clock().localNow()) + 3600;
    Load();
    platform::Object* lock = game.find("Canvas/Merged/Endless/Lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->activeInHierarchy());
    auto* line = game.find("Canvas/Merged/Endless/Lock/UnlockLv")->getComponent<platform::Label>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "From level 5");
    ASSERT_TRUE(game.tap("Canvas/Merged/Endless"));
    game.frames(2);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(data().ticketCount, 2);

    Controller::instance->counter->values.level = KsData::ENDLESS_UNLOCK_LV;
    Controller::instance->counter->values.endlessBestDistance = 321;
    // The counter was changed directly, so the card has to be told to redraw.
    hub()->screens.mergedLayer->OnTicketChange();
    game.frames(1);
    EXPECT_FALSE(lock->activeInHierarchy());
    auto* tickets = game.find("Canvas/Merged/Endless/Tickets")->getComponent<platform::Label>();
    EXPECT_EQ(tickets->text, "2/3  321m");
}
