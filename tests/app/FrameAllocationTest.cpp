// Warm frames of each mode must not touch the heap: the hub with twelve harvesting balls and its
// bursts, a run on real physics, and a hub frame drawn offscreen. Bullet's heap counts too.
#include <gtest/gtest.h>

#include <memory>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/PersistData.h"
#include "content/ContentLibrary.h"
#include "hub/HubFx.h"
#include "hub/HubScene.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "platform/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/physics/BulletMemory.h"
#include "platform/tween/TweenEngine.h"
#include "run/Character.h"
#include "run/RunBot.h"
#include "run/RunScene.h"
#include "run/SlopeController.h"
#include "support/AllocationCounter.h"
#include "support/TestGame.h"

namespace {

using Kestrow::Application::Controller;
using testing_support::AllocationCounter;
using testing_support::TestGame;

long heapUse() {
    return AllocationCounter::count() + platform::BulletMemory::freshBlocks();
}

// Runs `frames` frames and counts the allocations of those for which `counts` holds, before and
// after the frame; prints where the first one came from.
template <class Counts>
long allocationsOver(TestGame& game, int frames, Counts counts) {
    long total = 0;
    bool printed = false;
    for (int i = 0; i < frames; ++i) {
        bool before = counts();
        AllocationCounter::recordStacks();
        long start = heapUse();
        game.frames(1);
        long made = heapUse() - start;
        AllocationCounter::stopRecording();
        if (!before || !counts() || made == 0) continue;
        total += made;
        if (!printed) {
            ADD_FAILURE() << made << " allocation(s) in warm frame " << i << "; the first stacks follow";
            AllocationCounter::printStacks();
            printed = true;
        }
    }
    return total;
}

// Twelve open places, each with a ball earning gold.
void fillHub() {
    Kestrow::GameDataModel& d = Controller::instance->dao->GameData;
    d.playerLevel = 9;
    d.level = 14;
    for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = 1 + i;
}

class FrameAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!AllocationCounter::active()) GTEST_SKIP() << "allocations are not counted under sanitizers";
    }
};

TEST_F(FrameAllocation, HubWithTwelveHarvestingBallsAllocatesNothingOnceWarm) {
    TestGame game;
    Kestrow::Application::RegisterHubScene(game.engine());
    Kestrow::Application::RegisterRunScene(game.engine());
    fillHub();
    game.engine().scenes().load("Menu");
    game.frames(2);
    auto* mgr = Kestrow::Application::ParkingManager::Instance;
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(mgr->fx, nullptr);
    // Merge bursts and opening boxes now and then, on top of the harvest labels.
    int frame = 0;
    auto bursts = [&] {
        ++frame;
        if (frame % 90 == 0) mgr->fx->MergeBurst({0, 0}, 1 + frame % 50, mgr->GetPlace(frame % 12));
        if (frame % 150 == 0) mgr->fx->BoxOpen({100, -100}, frame % 300 == 0);
        return true;
    };
    // Warmed as counted: the counter asks before and after each frame, so two calls a frame.
    for (int i = 0; i < 1800; ++i) {
        bursts();
        bursts();
        game.frames(1);
    }
    ASSERT_EQ(game.engine().activeScene().name(), "Menu");
    EXPECT_EQ(mgr->planeCount, 12);
    EXPECT_EQ(allocationsOver(game, 3600, bursts), 0);
}

TEST_F(FrameAllocation, RunOnRealPhysicsAllocatesNothingWhilePlaying) {
    TestGame game;
    Kestrow::Application::RegisterRunScene(game.engine());
    game.engine().scenes().load("Application");
    game.frames(2);
    Kestrow::Application::RunBot* bot = Kestrow::Application::AttachRunBot(game.engine());
    ASSERT_NE(bot, nullptr);
    bot->endless = true;
    // Game starts, deaths and revives save and build screens; the frames of play in between
    // must not allocate.
    auto playing = [] { return Controller::instance->state == Controller::State::GAME; };
    game.frames(3600);
    int played = 0;
    auto countingPlay = [&] {
        bool p = playing();
        played += p;
        return p;
    };
    EXPECT_EQ(allocationsOver(game, 3600, countingPlay), 0);
    EXPECT_GT(played, 3600) << "the bot hardly played";
}

TEST_F(FrameAllocation, WinCelebrationAllocatesNothing) {
    TestGame game;
    Kestrow::Application::RegisterRunScene(game.engine());
    game.engine().scenes().load("Application");
    game.frames(2);
    ASSERT_NE(Kestrow::Application::AttachRunBot(game.engine()), nullptr);
    platform::Object* o = game.find("SlopeController");
    auto* sc = o ? o->getComponent<Kestrow::Application::SlopeController>() : nullptr;
    ASSERT_NE(sc, nullptr);
    // The bot plays the first level to its finish plate.
    Kestrow::Application::Character& ball = *sc->character;
    for (int i = 0; i < 6000 && !ball.hasEnd; ++i) game.frames(1);
    ASSERT_TRUE(ball.hasEnd) << "the bot did not reach the finish";
    // Braking, the camera move, confetti and the fireworks one after another.
    auto celebrating = [&] { return Controller::instance->state == Controller::State::GAME && ball.hasEnd; };
    EXPECT_EQ(allocationsOver(game, static_cast<int>(ball.winDelay * 60) - 10, celebrating), 0);
}

// The context outlives the game, whose engine holds the renderer.
struct RenderedGame {
    std::unique_ptr<platform::OffscreenContext> context =
        std::make_unique<platform::OffscreenContext>(360, 640);
    std::unique_ptr<TestGame> game;
};

TEST_F(FrameAllocation, RenderedHubFrameAllocatesNothingOnceWarm) {
    RenderedGame r;
    if (!r.context->ok()) GTEST_SKIP() << "no offscreen GLES context here";
    r.game = std::make_unique<TestGame>();
    platform::Engine& engine = r.game->engine();
    engine.setScreenSize(360, 640);
    content::registerContent(engine.resources());
    engine.setRenderer(std::make_unique<platform::GlRenderer>(engine));
    Kestrow::Application::RegisterHubScene(engine);
    Kestrow::Application::RegisterRunScene(engine);
    // Empty places: no label changes, so the frames measure drawing alone (a label whose text
    // changes is laid out and rasterized again, which allocates).
    for (int& place : Controller::instance->dao->GameData.plantLvs) place = 0;
    engine.scenes().load("Menu");
    r.game->frames(600);
    ASSERT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(allocationsOver(*r.game, 600, [] { return true; }), 0);
}

}  // namespace
