// The run scene's events reaching the current mission and the hub's game task: games played
// through the screens, and gems, jumps and boosts the ball takes from real track pieces.
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "platform/physics/Collider.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"
#include "run/Character.h"
#include "run/Elements.h"
#include "run/RunScene.h"
#include "run/SlopeController.h"
#include "run/entities/Boost.h"
#include "run/entities/Plate.h"
#include "run/entities/Trampoline.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using Kestrow::Storage;
using State = Controller::State;

namespace {

// The run scene with mission 1 stored up front as a cumulative goal of `type`.
struct TaskRun {
    testing_support::TestGame game{false, 1};
    SlopeController* sc = nullptr;

    TaskRun(Mission::Type type, int complete) {
        Storage::SetInt(Mission::Key(1), 1);
        Storage::SetInt(Mission::Key(1, "type"), static_cast<int>(type));
        Storage::SetInt(Mission::Key(1, "behaviour"), static_cast<int>(Mission::Behaviour::PROGRESSIVE));
        Storage::SetInt(Mission::Key(1, "state"), static_cast<int>(Mission::State::NORMAL));
        Storage::SetInt(Mission::Key(1, "values.complete"), complete);
        Storage::SetInt(Mission::Key(1, "values.currency"), 30);
        game.boot();
        RegisterRunScene(game.engine());
        game.engine().scenes().load("Application");
        game.frames(12);
        sc = game.node<SlopeController>("SlopeController");
    }
    Controller& root() { return *Controller::instance; }
    DailyTaskBiz& biz() { return *root().taskBiz; }
    Mission& mission() { return *biz().GetCurrentMission(); }
    // The game task as the hub's task popup shows it.
    const Misc::KsDailyTask& gameTask() {
        biz().ResetGameTask();
        return biz().gameTask;
    }
    void tap(const char* path) { ASSERT_TRUE(game.tap(path)) << path; }
    void die() {
        sc->character->OnDangerHit();
        game.seconds(1.0);
    }
};

}  // namespace

TEST(Run_TaskReports, TwoGamesPlayedThroughTheScreensCompletePlayTwoGames) {
    TaskRun f(Mission::Type::GAMES, 2);
    ASSERT_NE(f.sc, nullptr);
    EXPECT_EQ(f.gameTask().taskDesc, "PLAY 2 GAMES");
    f.game.seconds(1.0);
    f.tap("Canvas/Menu/Buttom/Play");
    f.game.seconds(0.8);
    ASSERT_EQ(f.root().state, State::GAME);
    f.die();
    ASSERT_EQ(f.root().state, State::FINISH);
    EXPECT_EQ(f.mission().state, Mission::State::NORMAL);
    EXPECT_EQ(f.gameTask().completeNum, 1);
    EXPECT_EQ(f.gameTask().state, 0);

    f.game.seconds(1.0);
    f.tap("Canvas/Finish/Restart");
    f.game.seconds(1.0);
    ASSERT_EQ(f.root().state, State::GAME);
    f.die();
    ASSERT_EQ(f.root().state, State::FINISH);
    EXPECT_EQ(f.mission().state, Mission::State::COMPLETE);
    EXPECT_EQ(f.gameTask().completeNum, 2);
    EXPECT_EQ(f.gameTask().state, 1) << "the hub can claim it";
    EXPECT_TRUE(DailyTaskBiz::CanClaim(f.gameTask()));
    // Stored, so a restart still finds it done.
    EXPECT_EQ(Storage::GetInt(Mission::Key(1, "state")), static_cast<int>(Mission::State::COMPLETE));
}

TEST(Run_TaskReports, GemsJumpsAndBoostsTakenByTheBallAdvanceTheirMission) {
    struct Case {
        Mission::Type type;
        const char* what;
    };
    for (Case c : {Case{Mission::Type::CURRENCY, "gem"}, Case{Mission::Type::JUMP, "trampoline"},
                   Case{Mission::Type::BOOST, "boost"}}) {
        TaskRun f(c.type, 3);
        f.root().ChangeState(State::GAME);
        f.game.frames(1);
        Character& ball = *f.sc->character;
        // Each contact goes through the ball's trigger entry with a live piece of the track.
        auto take = [&] {
            platform::Collider* trigger = nullptr;
            if (c.type == Mission::Type::CURRENCY) {
                trigger = f.sc->elements->coin->Create()->object().getComponent<platform::Collider>();
            } else {
                // Boost and trampoline pads ride on a plate of the track.
                auto* plate = static_cast<Entities::Plate*>(f.sc->elements->plate->Create());
                platform::Object* pad =
                    c.type == Mission::Type::BOOST ? &plate->boost->object() : plate->trampoline->element;
                trigger = pad->getComponent<platform::Collider>();
            }
            ASSERT_NE(trigger, nullptr) << c.what;
            ball.OnTriggerEnter(*trigger);
        };
        take();
        take();
        EXPECT_EQ(f.mission().values.current, 2) << c.what;
        EXPECT_EQ(f.gameTask().completeNum, 2) << c.what;
        EXPECT_EQ(f.mission().state, Mission::State::NORMAL) << c.what;
        take();
        EXPECT_EQ(f.mission().state, Mission::State::COMPLETE) << c.what;
        EXPECT_EQ(f.gameTask().state, 1) << c.what;
        // Once done, further pieces count no more.
        take();
        EXPECT_EQ(f.gameTask().completeNum, 3) << c.what;
    }
}

TEST(Run_TaskReports, PiecesTakenOutsideAGameDoNotCount) {
    TaskRun f(Mission::Type::BOOST, 3);
    ASSERT_EQ(f.root().state, State::MENU);
    auto* plate = static_cast<Entities::Plate*>(f.sc->elements->plate->Create());
    f.sc->character->OnTriggerEnter(*plate->boost->object().getComponent<platform::Collider>());
    EXPECT_EQ(f.gameTask().completeNum, 0);
}
