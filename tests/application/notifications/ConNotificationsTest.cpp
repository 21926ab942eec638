/*
 * Checks the banner controller, which slides one notification at a time into view, holds it and
 * slides it out. Show picks a banner by type: a new kind first sends the current banner away, the
 * same kind replays, and a type without a mapping shows the current banner again. The tests move
 * game time forward and read each banner's active flag and height, so their waits depend on the
 * slide and hold times.
 */
#include <gtest/gtest.h>

#include "application/notifications/ConNotifications.h"
#include "application/notifications/Notification.h"
#include "application/ui/UiFactory.h"
#include "content/ContentLibrary.h"
#include "framework/Node_Position.h"
#include "support/TestGame.h"

using namespace Kestrow;
using namespace Kestrow::Application;
using Kestrow::Application::Popups::Notification;
using Type = ConNotifications::Type;
using testing_support::TestGame;

namespace {

struct Banners : ::testing::Test {
    // With false the game is not booted by the constructor, and these tests never boot it: the
    // engine, the content and a canvas are enough for the banners.
    TestGame game{false};
    ConNotifications* con = nullptr;

    void SetUp() override {
        content::registerContent(game.engine().resources());
        con = ConNotifications::Build(Application::Ui::UiFactory::MakeCanvas(game.engine(), "Canvas"));
        game.frames(1);
    }
    static bool shown(Notification* n) { return n->object().activeSelf(); }
    static float y(Notification* n) { return Node_Position::GetPositionY(n); }
};

}  // namespace

TEST_F(Banners, EveryKindHasItsBannerAndNoneIsShownAtStart) {
    struct Case {
        Type type;
        Notification* banner;
    };
    for (Case c : {Case{Type::SCORE, con->score}, Case{Type::MISSION, con->mission},
                   Case{Type::UNLOCKENDLESS, con->unlockEndLess}, Case{Type::NEEDRANKWIN, con->needRankWin},
                   Case{Type::NOTENOUGHGOLD, con->gold}, Case{Type::NOTENOUGHDIAMOND, con->diamond},
                   Case{Type::NOEMPTYPLACE, con->place}, Case{Type::REMOVEERROR, con->removeError}}) {
        ASSERT_NE(c.banner, nullptr);
        EXPECT_EQ(con->BannerOf(c.type), c.banner);
        EXPECT_FALSE(shown(c.banner));
    }
    EXPECT_EQ(con->BannerOf(Type::NONE), nullptr);
    // The value 3 belongs to no banner, so the lookup must cope with a gap in the numbers as well
    // as with NONE.
    EXPECT_EQ(con->BannerOf(static_cast<Type>(3)), nullptr);
}

TEST_F(Banners, SlidesInStaysASecondAndSlidesOut) {
    con->Show(Type::NOTENOUGHGOLD);
    EXPECT_EQ(con->current, con->gold);
    EXPECT_TRUE(shown(con->gold));
    // No frame has run yet, so Show itself must activate the banner and put it at its hidden
    // height.
    EXPECT_FLOAT_EQ(y(con->gold), Notification::kHiddenY);
    game.seconds(0.7);
    EXPECT_FLOAT_EQ(y(con->gold), Notification::kShownY);
    // This makes 1.5 seconds since Show, and the banner is still up. The next wait brings it to
    // 2.1, by which time it has slid out and been switched off.
    game.seconds(0.8);
    EXPECT_TRUE(shown(con->gold));  // still within its second on screen
    game.seconds(0.6);
    EXPECT_FALSE(shown(con->gold));
    EXPECT_FLOAT_EQ(y(con->gold), Notification::kHiddenY);
}

TEST_F(Banners, ANewKindWaitsForTheOldBannerToLeave) {
    con->Show(Type::NOTENOUGHGOLD);
    game.seconds(0.7);
    con->Show(Type::NOTENOUGHDIAMOND);
    // After 0.2 seconds the gold banner is still leaving and the diamond banner must not have
    // appeared. After 0.5 the two have changed places.
    game.seconds(0.2);
    EXPECT_TRUE(shown(con->gold));
    EXPECT_FALSE(shown(con->diamond));
    game.seconds(0.3);
    EXPECT_FALSE(shown(con->gold));
    EXPECT_TRUE(shown(con->diamond));
    EXPECT_EQ(con->current, con->diamond);

    // Several requests during one exit: only the newest follows, and one banner at a time.
    con->Show(Type::NOEMPTYPLACE);
    game.seconds(0.1);
    con->Show(Type::REMOVEERROR);
    // By now 0.7 seconds have passed since the first request, enough for the old banner to leave
    // and the newest one to appear.
    game.seconds(0.6);
    EXPECT_FALSE(shown(con->place));
    EXPECT_TRUE(shown(con->removeError));
    int visible = 0;
    for (Notification* n : {con->score, con->mission, con->unlockEndLess, con->needRankWin, con->gold,
                            con->diamond, con->place, con->removeError})
        visible += shown(n);
    EXPECT_EQ(visible, 1);
}

TEST_F(Banners, SameKindReplaysAndNoneReshowsTheCurrent) {
    con->Show(Type::SCORE);
    game.seconds(0.7);
    con->Show(Type::SCORE);
    game.seconds(0.45);
    // Slid out and started again from the top.
    EXPECT_TRUE(shown(con->score));
    // The hidden height lies above the shown one, so a greater y means that the banner is on its
    // way down again.
    EXPECT_GT(y(con->score), Notification::kShownY);
    game.seconds(3.0);
    EXPECT_FALSE(shown(con->score));

    // The banner has left the screen, but current still points to it, which is what lets these
    // types bring it back. Each round waits three seconds so that the next starts with the banner
    // hidden again.
    for (Type t : {Type::NONE, static_cast<Type>(3), static_cast<Type>(42)}) {
        con->Show(t);
        EXPECT_TRUE(shown(con->score));
        EXPECT_EQ(con->current, con->score);
        game.seconds(3.0);
    }
}

TEST_F(Banners, KindWithoutBannerHidesTheCurrentAndShowsNothing) {
    con->Show(Type::MISSION);
    game.seconds(0.7);
    // Clearing the pointer gives a known type with no banner. Unlike NONE or an unmapped number,
    // it must clear current, so that the later NONE has nothing to bring back.
    con->place = nullptr;
    con->Show(Type::NOEMPTYPLACE);
    game.seconds(0.5);
    EXPECT_FALSE(shown(con->mission));
    EXPECT_EQ(con->current, nullptr);
    con->Show(Type::NONE);  // nothing to re-show
    game.frames(2);
    EXPECT_FALSE(shown(con->mission));

    bool called = false;
    // With no slide to wait for, the callback must run before Hide returns.
    con->Hide([&] { called = true; });  // nothing on screen: at once
    EXPECT_TRUE(called);
}
