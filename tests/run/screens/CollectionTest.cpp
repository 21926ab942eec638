// The run's store cards, driven by taps in the loaded run scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/notifications/ConNotifications.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "run/RunScene.h"
#include "run/RunScreensUi.h"
#include "run/SlopeController.h"
#include "run/popups/RankPop.h"
#include "run/screens/Collection.h"
#include "support/TempFolder.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using S = Item::State;

namespace {

// The run scene in MENU with the collection open.
Screens::Collection* OpenCollection(testing_support::TestGame& game) {
    RegisterRunScene(game.engine());
    game.engine().scenes().load("Application");
    // Frames only: the tests set the wall clock themselves.
    game.frames(60);
    if (!game.tap("Canvas/Menu/Collection")) return nullptr;
    game.frames(30);
    return game.node<Screens::Collection>("Canvas/Collection");
}

bool TapCard(testing_support::TestGame& game, int n) {
    bool ok = game.tap("Canvas/Collection/Root/Card" + std::to_string(n));
    game.frames(30);  // the video, when one is asked for, ends and reports back
    return ok;
}

int Diamonds() {
    return Controller::instance->dao->GameData.diamond;
}

}  // namespace

TEST(StoreCards, CardsWalkThroughTheirStatesAndKeepThemOverARestart) {
    testing_support::TempFolder temp("rollmerge-store-cards-test");
    const auto& folder = temp.path();
    {
        testing_support::TestGame game(folder, true);
        Controller::instance->dao->GameData.diamond = 100;
        Screens::Collection* c = OpenCollection(game);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->IsOpen());
        auto item = [c](int n) { return c->cards[static_cast<size_t>(n)]->item; };

        // Card 0: sixty diamonds once, then it is owned, then in use; taps on it in use do nothing.
        ASSERT_EQ(item(0).category, Item::Category::CURRENCY);
        ASSERT_TRUE(TapCard(game, 0));
        EXPECT_EQ(Diamonds(), 100 - item(0).price);
        EXPECT_EQ(item(0).state, S::NORMAL);
        ASSERT_TRUE(TapCard(game, 0));
        EXPECT_EQ(item(0).state, S::SELECTED);
        ASSERT_TRUE(TapCard(game, 0));
        EXPECT_EQ(item(0).state, S::SELECTED);
        EXPECT_EQ(Diamonds(), 100 - item(0).price);

        // Card 1 costs more than is left: refused, nothing spent.
        const int left = Diamonds();
        ASSERT_TRUE(TapCard(game, 1));
        EXPECT_EQ(item(1).state, S::LOCKED);
        EXPECT_EQ(Diamonds(), left);

        // Card 2: a video closed early counts nothing; each watched one counts one down.
        ASSERT_EQ(item(2).category, Item::Category::VIDEO);
        const int videos = item(2).video;
        game.setAds(platform::ScriptedAdNetwork::Behaviour::CloseEarly);
        ASSERT_TRUE(TapCard(game, 2));
        EXPECT_EQ(item(2).video, videos);
        game.setAds(platform::ScriptedAdNetwork::Behaviour::WatchToEnd);
        for (int i = 1; i <= videos; ++i) {
            ASSERT_TRUE(TapCard(game, 2));
            EXPECT_EQ(item(2).video, videos - i);
        }
        EXPECT_EQ(item(2).state, S::NORMAL);

        // Card 3 waits for its missions: taps change nothing.
        ASSERT_EQ(item(3).category, Item::Category::MISSION);
        ASSERT_TRUE(TapCard(game, 3));
        EXPECT_EQ(item(3).state, S::LOCKED);
        EXPECT_EQ(Diamonds(), left);
    }
    {
        testing_support::TestGame game(folder, true);
        Screens::Collection* c = OpenCollection(game);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->cards[0]->item.state, S::SELECTED);
        EXPECT_EQ(c->cards[2]->item.state, S::NORMAL);
        EXPECT_EQ(c->cards[2]->item.video, 0);
        EXPECT_EQ(c->cards[1]->item.state, S::LOCKED);
    }
}

TEST(StoreCards, ARankCardWantsARankWinAndInvitesToTheContestEveryFourthTap) {
    testing_support::TestGame game;
    game.clock().setLocalNow(1574000000);  // 2019-11-17: the contest still runs
    Screens::Collection* c = OpenCollection(game);
    ASSERT_NE(c, nullptr);
    int rank = -1;
    for (size_t i = 0; i < c->cards.size(); ++i)
        if (c->cards[i]->item.category == Item::Category::RANK) rank = static_cast<int>(i);
    ASSERT_GE(rank, 0);
    auto* sc = game.node<SlopeController>("SlopeController");
    auto* ui = static_cast<RunScreensUi*>(sc->screens);
    RankPop* pop = game.node<RankPop>("Canvas/RunPopups/RankPop");
    ASSERT_NE(pop, nullptr);
    for (int tap = 1; tap <= 3; ++tap) {
        ASSERT_TRUE(TapCard(game, rank));
        EXPECT_EQ(ui->notifications->current,
                  ui->notifications->BannerOf(ConNotifications::Type::NEEDRANKWIN));
        EXPECT_FALSE(pop->states.create) << tap;
    }
    ASSERT_TRUE(TapCard(game, rank));
    EXPECT_TRUE(pop->states.create);
    EXPECT_EQ(c->cards[static_cast<size_t>(rank)]->item.state, S::NORMAL);

    game.frames(90);  // the invitation settles before it can be closed
    ASSERT_TRUE(game.tap("Canvas/RunPopups/RankPop/Root/Ok"));
    game.frames(60);
    EXPECT_FALSE(pop->states.create);

    Controller::instance->counter->values.rankWiner = 1;
    ASSERT_TRUE(TapCard(game, rank));
    EXPECT_EQ(c->cards[static_cast<size_t>(rank)]->item.state, S::SELECTED);
}
