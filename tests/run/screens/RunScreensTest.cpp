// The run's screens driven by taps on their widgets, in the loaded run scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

// Before the run headers: the kit header names Entities:: unqualified, which the run's own
// Application::Entities would otherwise capture.
#include "application/ui/UiButton.h"
// clang-format off
// clang-format on
#include "ads/AdsManager.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/notifications/ConNotifications.h"
#include "application/notifications/Notification.h"
#include "framework/entities/Text.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "run/RunFixture.h"
#include "run/RunScreensUi.h"
#include "run/screens/Finish.h"
#include "run/screens/Game.h"
#include "run/screens/Menu.h"
#include "run/screens/More.h"
#include "run/screens/Pause.h"
#include "run/screens/Revive.h"

namespace run_test {
namespace {

using Kestrow::Application::BuildRunScreens;
using Kestrow::Application::RunScreensUi;
using Behaviour = platform::ScriptedAdNetwork::Behaviour;

// The run scene with the real screens in place of the defaults, on its start screen.
struct ScreensFixture : RunFixture {
    RunScreensUi* ui = nullptr;

    ScreensFixture() {
        // The scene builds the real screens.
        ui = dynamic_cast<RunScreensUi*>(sc->screens);
        game.seconds(1.0);
    }
    State state() { return root().state; }
    void play() {
        ASSERT_TRUE(game.tap("Canvas/Menu/Buttom/Play"));
        game.seconds(0.8);
        ASSERT_EQ(state(), State::GAME);
    }
    // A death in GAME with a score that earns the revive offer.
    void dieToRevive(float ballZ) {
        counter().values.score.current = 500;
        root().ChangeState(State::LOSE);
        game.seconds(0.3);
        ASSERT_EQ(state(), State::REVIVE);
        ball().transform().setPosition({0, -40, ballZ});
    }
};

TEST(RunScreens, PlayFromTheStartScreenEntersGame) {
    ScreensFixture f;
    ASSERT_EQ(f.state(), State::MENU);
    EXPECT_TRUE(f.ui->menu->states.create);
    f.play();
    EXPECT_FALSE(f.ui->menu->states.create);
    EXPECT_TRUE(f.ui->game->states.create);
}

TEST(RunScreens, PauseThenResumeContinuesTheRun) {
    ScreensFixture f;
    f.play();
    f.game.seconds(0.5);
    ASSERT_TRUE(f.game.tap("Canvas/Game/Pause"));
    f.game.seconds(0.5);
    EXPECT_TRUE(f.sc->IsPause());
    EXPECT_TRUE(f.ui->pause->states.create);
    int score = f.counter().values.score.current;
    f.game.seconds(0.5);
    EXPECT_EQ(f.counter().values.score.current, score) << "the score stands still while paused";

    ASSERT_TRUE(f.game.tap("Canvas/Game/PausePopup/Panel/Resume"));
    f.game.seconds(0.5);
    EXPECT_FALSE(f.sc->IsPause());
    EXPECT_FALSE(f.ui->pause->states.create);
    EXPECT_EQ(f.state(), State::GAME);
    f.game.seconds(0.2);
    EXPECT_GT(f.counter().values.score.current, score);
}

TEST(RunScreens, RestartFromPauseGivesAFreshRun) {
    ScreensFixture f;
    f.play();
    f.game.seconds(1.0);
    ASSERT_TRUE(f.game.tap("Canvas/Game/Pause"));
    f.game.seconds(0.5);
    ASSERT_TRUE(f.game.tap("Canvas/Game/PausePopup/Panel/Restart"));
    f.game.seconds(0.3);
    EXPECT_EQ(f.state(), State::GAME);
    EXPECT_EQ(f.root().p, State::FINISH);
    EXPECT_FALSE(f.sc->IsPause());
    EXPECT_LT(f.counter().values.score.current, 30);
}

TEST(RunScreens, WatchedReviveVideoContinuesAtTheCreditedDistance) {
    ScreensFixture f;
    f.play();
    f.dieToRevive(700);
    f.game.setAds(Behaviour::WatchToEnd);
    ASSERT_TRUE(f.game.tap("Canvas/Revive/Revive"));
    f.game.seconds(1.5);
    EXPECT_EQ(f.state(), State::GAME);
    EXPECT_FLOAT_EQ(f.counter().values.charactorRevivePostionZ, 650);
    EXPECT_EQ(f.counter().resetTime, 1);
    EXPECT_GE(f.counter().values.score.current, 500) << "the score is kept over a revive";
    EXPECT_LT(f.ball().transform().position().z, 100) << "the run starts again on a fresh track";
}

TEST(RunScreens, UnwatchedReviveVideoGoesToTheFinish) {
    for (Behaviour b : {Behaviour::CloseEarly, Behaviour::NotLoaded}) {
        ScreensFixture f;
        f.ui->revive->byVideo = true;  // a scene that sells the revive for a video
        f.game.setAds(b);
        // The video loaded at start-up was scripted before: use it up first.
        f.root().adsManager->ShowRewardedVideo([](bool) {});
        f.game.seconds(0.5);
        f.play();
        f.dieToRevive(700);
        ASSERT_TRUE(f.game.tap("Canvas/Revive/Revive"));
        f.game.seconds(1.5);
        EXPECT_EQ(f.state(), State::FINISH);
        EXPECT_FLOAT_EQ(f.counter().values.charactorRevivePostionZ, 0);
    }
}

TEST(RunScreens, ReviveCountdownRunsOutToTheFinish) {
    ScreensFixture f;
    f.play();
    f.dieToRevive(300);
    // The decline button is not live before it has faded in.
    EXPECT_FALSE(f.ui->revive->buttons.close->IsInteractable());
    f.game.tap("Canvas/Revive/Close");
    EXPECT_EQ(f.state(), State::REVIVE);
    f.game.seconds(3.0);
    EXPECT_EQ(f.state(), State::REVIVE);
    f.game.seconds(2.5);
    EXPECT_EQ(f.state(), State::FINISH);
    EXPECT_TRUE(f.ui->finish->states.create);
}

// Finish after a lost run that scored too little for a revive.
struct FinishFixture : ScreensFixture {
    FinishFixture() {
        play();
        counter().values.score.current = 50;
        root().ChangeState(State::LOSE);
        game.seconds(1.5);
    }
};

TEST(RunScreens, FinishRestartRetriesTheSameLevel) {
    FinishFixture f;
    ASSERT_EQ(f.state(), State::FINISH);
    int level = f.counter().values.level;
    ASSERT_TRUE(f.game.tap("Canvas/Finish/Restart"));
    f.game.seconds(1.0);
    EXPECT_EQ(f.state(), State::GAME);
    EXPECT_EQ(f.root().p, State::FINISH);
    EXPECT_EQ(f.counter().values.level, level);
}

TEST(RunScreens, FinishMoreGoesBackToTheRunMenu) {
    FinishFixture f;
    ASSERT_TRUE(f.game.tap("Canvas/Finish/More"));
    f.game.seconds(1.0);
    EXPECT_EQ(f.state(), State::MENU);
    EXPECT_TRUE(f.ui->menu->states.create);
}

TEST(RunScreens, FinishHomeLoadsTheHub) {
    FinishFixture f;
    f.game.engine().scenes().registerScene("Menu", [](platform::Engine&, platform::Scene&) {});
    ASSERT_TRUE(f.game.tap("Canvas/Finish/Home"));
    f.game.frames(20);
    EXPECT_EQ(f.game.engine().activeScene().name(), "Menu");
}

TEST(RunScreens, FinishLabelsNextAfterAWin) {
    ScreensFixture f;
    f.play();
    f.root().ChangeState(State::GAMEWIN);
    f.game.seconds(1.5);
    ASSERT_EQ(f.state(), State::FINISH);
    EXPECT_STREQ(Kestrow::Application::Screens::Finish::RestartKey(), "NEXT");
    int level = f.counter().values.level;
    ASSERT_TRUE(f.game.tap("Canvas/Finish/Restart"));
    f.game.seconds(1.0);
    EXPECT_EQ(f.state(), State::GAME);
    EXPECT_EQ(f.counter().values.level, level) << "the won level was already counted";
}

TEST(RunScreens, ProgressNeverShowsMoreThan99BeforeTheFinish) {
    using Kestrow::Application::Screens::Game;
    EXPECT_EQ(Game::ProgressPercent(0, 0, 1200), 0);
    EXPECT_EQ(Game::ProgressPercent(600, 0, 1200), 50);
    EXPECT_EQ(Game::ProgressPercent(300, 650, 1200), 79);
    EXPECT_EQ(Game::ProgressPercent(1199, 0, 1200), 99);
    EXPECT_EQ(Game::ProgressPercent(5000, 0, 1200), 99);
    EXPECT_EQ(Game::ProgressPercent(-20, 0, 1200), 0);
    EXPECT_EQ(Game::ProgressPercent(10, 0, 0), 0);
}

// The finish screen says how the run ended, what its gems brought and how far the level got,
// and carries the current mission.
TEST(RunScreens, TheFinishScreenSumsUpTheRun) {
    using Kestrow::Application::I18NManager;
    using Kestrow::Application::KsData;
    auto text = [](Kestrow::Entities::Text* t) { return t->components.text->text; };
    struct Case {
        bool win;
        const char* headline;
        const char* from;
        const char* to;
        const char* percent;
    } cases[] = {{false, "YOU FELL!", "Lv1", "Lv2", "40%"}, {true, "LEVEL COMPLETE!", "Lv1", "Lv2", "100%"}};
    for (const Case& c : cases) {
        ScreensFixture f;
        f.play();
        f.counter().values.gems = 7;
        f.counter().values.distance = f.counter().values.levelDistance * 0.4f;
        f.counter().values.score.current = 50;
        f.root().ChangeState(c.win ? State::GAMEWIN : State::LOSE);
        f.game.seconds(3.0);
        ASSERT_EQ(f.state(), State::FINISH) << c.headline;
        Kestrow::Application::Screens::Finish& finish = *f.ui->finish;
        EXPECT_EQ(text(finish.texts.headline), I18NManager::Instance().GetValue(c.headline));
        EXPECT_EQ(text(finish.texts.levelFrom), c.from);
        EXPECT_EQ(text(finish.texts.levelTo), c.to);
        EXPECT_EQ(text(finish.texts.percent), c.percent);
        EXPECT_EQ(text(finish.texts.rewards), "+" + std::to_string(7 * KsData::kDiamondsPerGem));
        ASSERT_NE(finish.missions, nullptr);
        EXPECT_TRUE(finish.missions->object().activeInHierarchy())
            << "the missions panel is in the real game";
    }
}

TEST(RunScreens, TheHudCountsGemsAndTheEndlessWay) {
    auto text = [](Kestrow::Entities::Text* t) { return t->components.text->text; };
    {
        ScreensFixture f;
        f.play();
        f.counter().OnGameCurrency(3);
        f.game.frames(2);
        EXPECT_EQ(text(f.ui->game->texts.gems), "3");
        EXPECT_FALSE(f.ui->game->texts.distance->object().activeInHierarchy()) << "levels show their bar";
    }
    ScreensFixture f;
    f.counter().values.level = 6;
    f.ui->menu->OnGameType(1);
    f.play();
    f.game.seconds(1.0);
    ASSERT_TRUE(f.ui->game->texts.distance->object().activeInHierarchy());
    std::string way = text(f.ui->game->texts.distance);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.back(), 'm');
    EXPECT_GT(std::stoi(way), 20) << "a second of rolling";
}

// What slides or opens at the top of the run leaves the corner buttons there free to press: the
// new best banner passes between the gem counter and the pause button, and the settings' close
// button keeps away from the gear that opened them.
TEST(RunScreens, TopCornerButtonsAreNeverCovered) {
    auto rect = [](Kestrow::Node* n) {
        return n->object().getComponent<platform::RectTransform>()->screenRect();
    };
    auto apart = [](platform::Rect a, platform::Rect b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    {
        ScreensFixture f;
        f.play();
        f.ui->ShowNotification(0);
        f.game.seconds(0.7);
        Kestrow::Node* banner = f.ui->notifications->score;
        ASSERT_TRUE(banner->states.create);
        EXPECT_TRUE(apart(rect(banner), rect(f.ui->game->buttons.pause)));
        EXPECT_TRUE(apart(rect(banner), rect(f.ui->game->gems)));
    }
    ScreensFixture f;
    f.ui->more->Show();
    f.game.seconds(0.8);
    EXPECT_TRUE(apart(rect(f.ui->more->buttons.close), rect(f.ui->menu->buttons.btnMore)));
}

// The run menu offers one button back to the hub at every level: its own home button until the
// hub ball's button shows (from level 3, in levels), then that one.
TEST(RunScreens, TheRunMenuLeadsBackToTheHubAtEveryLevel) {
    struct Case {
        int level;
        bool endless;
        const char* button;
    } cases[] = {{1, false, "Canvas/Menu/Home"},
                 {2, false, "Canvas/Menu/Home"},
                 {3, false, "Canvas/Menu/Buttom/NewBall"},
                 {6, true, "Canvas/Menu/Home"}};
    for (const Case& c : cases) {
        ScreensFixture f;
        ASSERT_EQ(f.state(), State::MENU);
        f.counter().values.level = c.level;
        f.ui->menu->OnGameType(c.endless ? 1 : 0);
        f.game.frames(2);
        Kestrow::Application::Screens::Menu::Buttons& b = f.ui->menu->buttons;
        bool home = b.btnHome->object().activeInHierarchy();
        bool newBall = b.btnNewBall->object().activeInHierarchy();
        EXPECT_NE(home, newBall) << "level " << c.level << ": one way back, not none or two";
        f.game.engine().scenes().registerScene("Menu", [](platform::Engine&, platform::Scene&) {});
        ASSERT_TRUE(f.game.tap(c.button)) << c.button;
        f.game.frames(20);
        EXPECT_EQ(f.game.engine().activeScene().name(), "Menu") << "level " << c.level;
    }
}

// Back in each of the run's screens steps back by one: the game pauses, the pause popup resumes,
// the finish screen goes to the menu and the menu to the hub.
TEST(RunScreens, BackStepsBackOneScreen) {
    FinishFixture f;
    ASSERT_EQ(f.state(), State::FINISH);
    ASSERT_TRUE(f.root().Back());
    f.game.seconds(1.0);
    EXPECT_EQ(f.state(), State::MENU);

    f.play();
    f.game.seconds(0.5);
    ASSERT_TRUE(f.root().Back());
    f.game.seconds(0.5);
    EXPECT_TRUE(f.sc->IsPause());
    EXPECT_TRUE(f.ui->pause->states.create);
    ASSERT_TRUE(f.root().Back());
    f.game.seconds(0.5);
    EXPECT_FALSE(f.sc->IsPause());
    EXPECT_FALSE(f.ui->pause->states.create);
    EXPECT_EQ(f.state(), State::GAME);

    // Lose, leave the finish screen for the menu, then the menu for the hub.
    f.counter().values.score.current = 50;
    f.root().ChangeState(State::LOSE);
    f.game.seconds(1.5);
    ASSERT_EQ(f.state(), State::FINISH);
    ASSERT_TRUE(f.root().Back());
    f.game.seconds(1.0);
    ASSERT_EQ(f.state(), State::MENU);
    f.game.engine().scenes().registerScene("Menu", [](platform::Engine&, platform::Scene&) {});
    ASSERT_TRUE(f.root().Back());
    f.game.frames(20);
    EXPECT_EQ(f.game.engine().activeScene().name(), "Menu");
}

}  // namespace
}  // namespace run_test
