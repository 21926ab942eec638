/*
 * Drives an Engine by calling frame() by hand and checks what its objects, listeners and renderer
 * get to see. Small helper components log or count their hook calls, so the expected behaviour can
 * be written as exact sequences and totals. Some requests act at once, such as switching an object
 * off; others, such as destroying an object or loading a scene, are completed at the end of a
 * later frame. The tests for those look at the state both before and after that frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

using namespace platform;

namespace {

// Records every hook as "name:hook".
struct Recorder : Component {
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    std::vector<std::string>& log;
    std::string name;
    void put(const char* hook) { log.push_back(name + ":" + hook); }
    void onInstantiate() override { put("instantiate"); }
    void onEnable() override { put("enable"); }
    void onDisable() override { put("disable"); }
    void onStart() override { put("start"); }
    void onFixedUpdate() override { put("fixed"); }
    void onUpdate() override { put("update"); }
    void onLateUpdate() override { put("late"); }
};

struct Counter : Component {
    int updates = 0;
    int fixed = 0;
    void onUpdate() override { ++updates; }
    void onFixedUpdate() override { ++fixed; }
};

// In the first recorded frame below this is long enough for exactly one fixed step, so each
// component logs "fixed" once.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(Engine_Hooks, RunInFrameOrderAndOnlyWhileActive) {
    Engine engine;
    std::vector<std::string> log;
    Object* a = engine.createObject("a");
    {
        // While the batch is open no hook runs, so the whole tree can be built first. Closing it
        // delivers instantiate and enable object by object, in creation order.
        Engine::Batch batch(engine);
        a->addComponent<Recorder>(log, "a");
        Object* b = engine.createObject("b", a);
        b->addComponent<Recorder>(log, "b");
        EXPECT_TRUE(log.empty()) << "instantiation waits for the batch";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a:instantiate", "a:enable", "b:instantiate", "b:enable"}));
    log.clear();
    engine.frame(kFrame);
    // A frame goes phase by phase, not object by object: both starts come before the first fixed
    // update, and both updates before the first late update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:fixed", "b:fixed", "a:update",
                                             "b:update", "a:late", "b:late"}));
    log.clear();
    a->setActive(false);
    // Switching off the parent reaches the child immediately, without a frame in between. b was
    // not switched off itself; it is inactive through a.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:disable"}));
    EXPECT_FALSE(a->find("b")->activeInHierarchy());
    log.clear();
    engine.frame(kFrame);
    EXPECT_TRUE(log.empty());
    a->setActive(true);
    engine.frame(kFrame);
    EXPECT_EQ(log.front(), "a:enable");
    // The log was cleared after the first frame, so an "a:start" found here would be a second one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:start"), 0) << "start runs once";
}

// A frame hook that enables, disables or destroys others mid-frame: those ahead of it in
// creation order follow the change in the same frame, those it already passed from the next.
TEST(Engine_Hooks, ChangesMadeByAHookTakeEffectInCreationOrder) {
    struct Toggler : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        std::function<void()> action;
        void onUpdate() override {
            log->push_back(name);
            // The exchange empties action before running it, so it runs once, and the function
            // being run is a temporary that lives until its call returns.
            if (action) std::exchange(action, nullptr)();
        }
    };
    Engine engine;
    std::vector<std::string> log;
    std::vector<Object*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        Object* o = engine.createObject(name);
        auto* t = &o->addComponent<Toggler>();
        t->log = &log;
        t->name = name;
        objects.push_back(o);
    }
    // Empty hooks and an inactive piece cost nothing but must not disturb the order.
    engine.createObject("plain")->addComponent<Component>();
    engine.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    objects[0]->setActive(false);
    objects[3]->setActive(false);
    log.clear();
    engine.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "e"}));
    objects[1]->getComponent<Toggler>()->action = [&] {
        objects[0]->setActive(true);   // behind: from the next frame
        objects[3]->setActive(true);   // ahead: this frame
        objects[2]->setActive(false);  // ahead: not any more
        objects[4]->destroy();
    };
    log.clear();
    engine.frame(kFrame);
    // The action runs in b's turn. a has been passed already, c is off before its turn, d is on in
    // time and e is destroyed, which leaves b and d.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));
    log.clear();
    engine.frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));
    objects[2]->setActive(true);
    log.clear();
    engine.frame(kFrame);
    // c returns to its place by creation order, between b and d, and is not appended at the end. e
    // stays gone.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Engine_Hooks, StartWaitsForFirstActivation) {
    Engine engine;
    std::vector<std::string> log;
    Object* o = engine.createObject("o");
    o->setActive(false);
    o->addComponent<Recorder>(log, "o");
    engine.frame(kFrame);
    // Instantiation does not depend on being active, but enable and start do. This entry stays at
    // index 0, so the next two hooks land at 1 and 2.
    EXPECT_EQ(log, (std::vector<std::string>{"o:instantiate"}));
    o->setActive(true);
    engine.frame(kFrame);
    EXPECT_EQ(log[1], "o:enable");
    EXPECT_EQ(log[2], "o:start");
}

TEST(Engine_Destruction, IsDeferredToTheEndOfTheFrame) {
    Engine engine;
    Object* parent = engine.createObject("parent");
    Object* child = engine.createObject("child", parent);
    auto& counter = child->addComponent<Counter>();
    engine.frame(kFrame);
    EXPECT_EQ(counter.updates, 1);
    // Destroying the parent marks the child at once, yet both are still counted as live. counter
    // refers into the child, so it must not be read after the next frame.
    parent->destroy();
    EXPECT_TRUE(child->isDestroyed());
    EXPECT_EQ(engine.liveObjectCount(), 2u) << "still there until the frame ends";
    engine.frame(kFrame);
    EXPECT_EQ(engine.liveObjectCount(), 0u);
    EXPECT_EQ(engine.liveComponentCount(), 0u);
}

TEST(Engine_Destruction, ChildDestroyedBeforeItsParentInOneFrame) {
    Engine engine;
    Object* parent = engine.createObject("parent");
    Object* child = engine.createObject("child", parent);
    engine.createObject("other");
    // The child is marked on its own account and again through its parent. It must still be
    // removed just once, leaving "other" as the single live object.
    child->destroy();
    parent->destroy();
    engine.frame(kFrame);
    EXPECT_EQ(engine.liveObjectCount(), 1u);
    EXPECT_NE(engine.find("other"), nullptr);
}

TEST(Engine_FixedStep, RunsAtFixedRateWhateverTheFrameRate) {
    Engine engine;
    auto& counter = engine.createObject("o")->addComponent<Counter>();
    // 120 frames of 1/120 second make one second, in which 60 fixed steps are expected: one for
    // every two frames on average.
    for (int i = 0; i < 120; ++i) engine.frame(1.0f / 120.0f);  // one second at 120 fps
    EXPECT_EQ(counter.fixed, 60);
    EXPECT_EQ(counter.updates, 120);
    // At 60 steps a second, five seconds would call for 300 fixed steps. At most five may run, so
    // that one long frame does not cause a burst of catching up.
    engine.frame(5.0f);  // a stall: capped
    EXPECT_LE(counter.fixed, 60 + 5);
    engine.setTimeScale(0.0f);
    int before = counter.fixed;
    engine.runFrames(10, kFrame);
    EXPECT_EQ(counter.fixed, before) << "no physics while time stands still";
    // 120 short frames, one stall and ten frames at time scale zero. Frames go on being counted
    // while game time stands still.
    EXPECT_EQ(engine.time().frameCount, 131);
}

TEST(Engine_Scenes, LoadReplacesSceneAndKeepsPersistentObjects) {
    Engine engine;
    int built = 0;
    engine.scenes().registerScene("One", [&](Engine& e, Scene&) {
        ++built;
        e.createObject("fromOne");
    });
    engine.scenes().registerScene("Two", [&](Engine& e, Scene&) { e.createObject("fromTwo"); });
    Object* root = engine.createObject("MainController");
    // Persistence covers the children too, which is why rootChild must come through both scene
    // switches as the same object.
    root->setPersistent();
    Object* rootChild = engine.createObject("child", root);
    EXPECT_TRUE(rootChild->isPersistent());

    ASSERT_TRUE(engine.scenes().load("One"));
    EXPECT_EQ(engine.activeScene().name(), "") << "switch happens at the end of the frame";
    engine.frame(kFrame);
    EXPECT_EQ(engine.activeScene().name(), "One");
    EXPECT_NE(engine.find("fromOne"), nullptr);

    // The second argument makes the load take three frames: one frame leaves it unfinished with
    // the old scene active, and two more complete it. The returned record can still be read after
    // the switch.
    const AsyncLoad* load = engine.scenes().loadAsync("Two", 3);
    ASSERT_NE(load, nullptr);
    engine.frame(kFrame);
    EXPECT_FALSE(load->done);
    EXPECT_EQ(engine.activeScene().name(), "One");
    engine.runFrames(2, kFrame);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(engine.activeScene().name(), "Two");
    EXPECT_EQ(engine.find("fromOne"), nullptr);
    EXPECT_EQ(engine.find("MainController/child"), rootChild);
    // The builder of "One" ran for its single load and was not called again when "Two" replaced
    // it.
    EXPECT_EQ(built, 1);
    // A name that was not registered is refused straight away with false.
    EXPECT_FALSE(engine.scenes().load("Missing"));
}

TEST(Engine_Hierarchy, ReparentingKeepsWorldPositionWhenAsked) {
    Engine engine;
    Object* a = engine.createObject("a");
    a->transform().setLocalPosition({10, 0, 0});
    a->transform().setLocalScale({2, 2, 2});
    Object* b = engine.createObject("b");
    b->transform().setLocalPosition({4, 2, 0});
    b->setParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 4.0f, 1e-4f);
    // The local position is the world offset divided by the parent's scale: (4 - 10) / 2 = -3.
    EXPECT_NEAR(b->transform().localPosition().x, -3.0f, 1e-4f);
    EXPECT_EQ(b->path(), "a/b");
    a->transform().setLocalPosition({0, 0, 0});
    // With a at the origin the local -3 is scaled by 2, giving -6. A world matrix kept from before
    // the move would still give 4.
    EXPECT_NEAR(b->transform().position().x, -6.0f, 1e-4f) << "cached world matrix follows the parent";
}

TEST(EngineListeners, TokensRemoveTheirListenerEvenWhileTheReportIsHandedOut) {
    std::vector<std::string> log;
    // Declared outside the block so that it outlives the engine, which is the case tested at the
    // end.
    ListenerToken late;
    {
        Engine engine;
        // Declared before the first listener, whose function captures it by reference, and filled
        // in once that listener is registered.
        ListenerToken second;
        ListenerToken first = engine.addPauseListener([&](bool paused) {
            log.push_back(paused ? "first:on" : "first:off");
            second.reset();  // removed while the report is out: not called this time
        });
        second = engine.addPauseListener([&](bool) { log.push_back("second"); });
        {
            ListenerToken scoped = engine.addFocusListener([&](bool) { log.push_back("focus"); });
            engine.applicationFocus(true);
        }
        engine.applicationFocus(false);  // the scoped listener is gone
        engine.applicationPause(true);
        // The first listener resets the second token again here; the token is already empty, so
        // nothing more is removed. One pause listener is left.
        engine.applicationPause(false);
        EXPECT_EQ(engine.pauseListenerCount(), 1u);
        EXPECT_EQ(engine.focusListenerCount(), 0u);
        late = engine.addPauseListener([](bool) {});
    }
    late.reset();  // the engine went first: nothing to remove, nothing touched
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "first:on", "first:off"}));
}

TEST(EngineDisplay, AScreenOfTheAllowedShapeSitsCentredInAnyDisplay) {
    struct Case {
        int dw, dh;           // the display
        int w, h, left, top;  // the screen inside it
    };
    // Sizes are rounded to whole pixels. For 1920x1080 the width is 1080 * 9 / 16 = 607.5, so 608,
    // and the left bar is (1920 - 608) / 2 = 656. For 400x1920 the height is 400 * 20 / 9, so 889;
    // the remaining 1031 rows halve to 515.5, and the top bar takes 515.
    const Case cases[] = {
        {1080, 1920, 1080, 1920, 0, 0},   // the reference shape
        {360, 640, 360, 640, 0, 0},       // small, same shape
        {1920, 1080, 608, 1080, 656, 0},  // landscape: bars left and right
        {800, 800, 450, 800, 175, 0},     // square
        {400, 1920, 400, 889, 0, 515},    // taller than 9:20: bars above and below
        {1, 1, 1, 1, 0, 0},
    };
    Engine engine;
    // The limits are width divided by height, narrowest first. A display between them is filled
    // completely; one outside gets bars.
    engine.setScreenShapeRange(9.0f / 20.0f, 9.0f / 16.0f);
    for (const Case& c : cases) {
        engine.setDisplaySize(c.dw, c.dh);
        EXPECT_EQ(engine.screenWidth(), c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(engine.screenHeight(), c.h) << c.dw << "x" << c.dh;
        EXPECT_EQ(engine.screenLeft(), c.left) << c.dw << "x" << c.dh;
        EXPECT_EQ(engine.screenTop(), c.top) << c.dw << "x" << c.dh;
        EXPECT_EQ(engine.displayWidth(), c.dw);
    }
    // Without a range the screen is the whole display.
    engine.setScreenShapeRange(0, 0);
    engine.setDisplaySize(1920, 1080);
    EXPECT_EQ(engine.screenWidth(), 1920);
    EXPECT_EQ(engine.screenLeft(), 0);
}

namespace {

struct CountingRenderer : RenderSystem {
    explicit CountingRenderer(int& drawn) : drawn(drawn) {}
    // A reference to the test's own counter, because the engine takes ownership of the renderer
    // and the test keeps no pointer to it.
    int& drawn;
    void render(Engine&) override { ++drawn; }
};

// Turns the game ready during its third frame, as a state asked for after a delay does.
struct ReadyOnThirdFrame : Component {
    bool* ready = nullptr;
    int frames = 0;
    void onUpdate() override {
        if (++frames == 3) *ready = true;
    }
};

}  // namespace

TEST(EngineDrawing, AHeldStartIsFirstDrawnOnTheFrameAfterTheGameBecameReady) {
    Engine engine;
    int drawn = 0;
    engine.setRenderer(std::make_unique<CountingRenderer>(drawn));
    bool ready = false;
    engine.createObject("Game")->addComponent<ReadyOnThirdFrame>().ready = &ready;
    // The limit of ten seconds is far beyond the few frames run here, so the condition alone ends
    // this hold.
    engine.holdDrawingUntil([&ready] { return ready; }, 10.0);
    engine.runFrames(2, kFrame);
    EXPECT_TRUE(engine.drawingHeld());
    engine.frame(kFrame);
    EXPECT_TRUE(ready);
    EXPECT_EQ(drawn, 0);  // the frame that made it ready is not drawn: what it showed was started before
    EXPECT_FALSE(engine.drawingHeld());
    engine.frame(kFrame);
    EXPECT_EQ(drawn, 1);
    // The hold is over for good.
    ready = false;
    // Going back to not ready must not bring the hold back: once released, drawing no longer
    // depends on the condition.
    engine.frame(kFrame);
    EXPECT_EQ(drawn, 2);
}

TEST(EngineDrawing, AHoldOnAGameThatNeverGetsReadyEndsAfterItsLimit) {
    Engine engine;
    int drawn = 0;
    engine.setRenderer(std::make_unique<CountingRenderer>(drawn));
    engine.holdDrawingUntil([] { return false; }, 1.0);
    // The limit counts the frame lengths passed in, not real time. Three frames make 0.75 seconds,
    // still below 1.0; quarters add up exactly in binary, so the fourth reaches the limit
    // precisely.
    engine.runFrames(3, 0.25f);
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(engine.drawingHeld());
    engine.frame(0.25f);  // one second of frames
    // The frame that reaches the limit is itself drawn, unlike the frame in which a game becomes
    // ready.
    EXPECT_EQ(drawn, 1);
    engine.frame(0.25f);
    EXPECT_EQ(drawn, 2);
}
