// The back key in the hub: the topmost popup closes, then the hub asks whether to quit.
#include "hub/BoosterLayer.h"
#include "hub/screen/HubSceneFixture.h"
#include "hub/screen/QuitPopup.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;

TEST_F(HubScene, BackClosesThePopupThenAsksBeforeQuitting) {
    Load();
    ASSERT_TRUE(game.tap("Canvas/Merged/Booster"));
    game.seconds(0.5);
    BoosterLayer* boosters = hub()->popups.boosterLayer;
    ASSERT_TRUE(boosters->IsOpen());
    QuitPopup* quit = hub()->popups.quit;
    ASSERT_NE(quit, nullptr);

    ASSERT_TRUE(Controller::instance->Back());
    game.seconds(0.5);
    EXPECT_FALSE(boosters->states.create);
    EXPECT_FALSE(quit->states.create) << "closing a popup is all that one press does";
    EXPECT_EQ(mgr()->popLayerNum, 0);

    // On the hub itself: the question, which back answers with "stay".
    ASSERT_TRUE(Controller::instance->Back());
    game.seconds(0.5);
    ASSERT_TRUE(quit->IsOpen());
    EXPECT_GT(mgr()->popLayerNum, 0) << "the hub under the question does not take drags";
    ASSERT_TRUE(Controller::instance->Back());
    game.seconds(0.5);
    EXPECT_FALSE(quit->states.create);
    EXPECT_FALSE(game.engine().quitRequested());

    // The press before closed the question, so this one opens it again; the quit request is
    // expected only after its Quit button is tapped.
    ASSERT_TRUE(Controller::instance->Back());
    game.seconds(0.5);
    ASSERT_TRUE(game.tap("Canvas/QuitPopup/Root/Quit"));
    game.seconds(0.5);
    EXPECT_TRUE(game.engine().quitRequested());
}

TEST_F(HubScene, HubVisitsDoNotPileUpPauseListeners) {
    Load();
    // Counted with the hub already loaded, because the loop also ends in the hub: like is compared
    // with like. One listener left behind per visit would show as the baseline plus 3.
    const size_t pause = game.engine().pauseListenerCount(), focus = game.engine().focusListenerCount();
    for (int visit = 0; visit < 3; ++visit) {
        hub()->StartRun();
        game.seconds(1.0);
        // Confirms the hub was really left; otherwise unchanged counts would prove nothing.
        ASSERT_EQ(scene(), "Application");
        Controller::instance->PerloadScene("Menu");
        game.seconds(1.0);
        ASSERT_EQ(scene(), "Menu");
    }
    EXPECT_EQ(game.engine().pauseListenerCount(), pause);
    EXPECT_EQ(game.engine().focusListenerCount(), focus);
}
