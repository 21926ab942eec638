/*
 * Drives nodes through a running test game and checks how their animation steps are grouped,
 * timed, named and stopped, and how nodes are created, destroyed, paused and clicked. A tweener
 * call adds its step to the node's open group at once; Sequence closes that group, and Spawn lets
 * several groups run side by side. Because of this shared open group, the order of the calls
 * decides what plays when. Most tests put marks among the steps, move the game clock on and read
 * the log to see which steps have been reached. The life cycle tests turn on what happens before
 * or during a node's first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Node.h"
#include "framework/Node_Pause.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Button.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "support/TestGame.h"

using namespace Kestrow;
using testing_support::TestGame;

namespace {

// autocreate has to be set before the first frame runs, since that frame hides a node without it.
// The tests therefore start with a node that is already created and shown.
struct NodeFixture : ::testing::Test {
    TestGame game{false};
    Node* node = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        platform::Object* o = game.engine().createObject("node");
        node = &o->addComponent<Node>();
        node->autocreate = true;
        game.frames(1);
    }
    // Adds a step that takes no time and writes its label to the log when the sequence reaches it,
    // which makes the playing order visible.
    TweenRef mark(const char* what) { return Tweener_Misc::Finish(node, [this, what] { log.push_back(what); }); }
    float x() { return Node_Position::GetPositionX(node); }
};

}  // namespace

TEST_F(NodeFixture, OperationsBeforeSequencePlayInCallOrder) {
    // C++ evaluates a braced list from left to right, which plain function arguments do not
    // promise, so the steps join the open group in the order written.
    node->Sequence({Tweener_Move::Move(node, 0.5, 10, 0, 0), mark("moved"), Tweener_Delay::Delay(node, 0.5),
                    mark("waited")});
    game.seconds(0.4);
    EXPECT_TRUE(log.empty());
    EXPECT_GT(x(), 0.0f);
    // 0.6 s in all: the move ended at 0.5 s, and the wait now running ends at 1.0 s.
    game.seconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
    EXPECT_FLOAT_EQ(x(), 10.0f);
    game.seconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "waited"}));
}

TEST_F(NodeFixture, SpawnedGroupsRunInParallelAndATrailingGroupStaysOpen) {
    // The two inner Sequence calls each close a group of their own. The last delay and its mark
    // are not wrapped, so they form a third group that is left open, which gives the three tweens
    // counted below.
    node->Spawn({node->Sequence({Tweener_Delay::Delay(node, 1.0), mark("a")}),
                 node->Sequence({Tweener_Delay::Delay(node, 0.5), mark("b")}), Tweener_Delay::Delay(node, 0.2),
                 mark("c")});
    EXPECT_EQ(node->GetTweens().size(), 3u);
    // The open group is still the current sequence: another operation joins it.
    mark("d");
    game.seconds(0.3);
    // d was added after c in the same group, so both come right after the 0.2 s delay. The other
    // groups follow by their own delays, b at 0.5 s and a at 1.0 s, not by the order they were
    // written in.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "d"}));
    game.seconds(0.8);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "d", "b", "a"}));
}

TEST_F(NodeFixture, LoopsAndCompleteActOnTheWholeSequence) {
    int completed = 0;
    // Loops repeats the whole group and not just the step before it: three passes of 0.25 s end at
    // 0.75 s. Incremental makes each pass start where the last one ended, so x reaches 3, and
    // Complete runs once after the last pass.
    node->Sequence({Tweener_Move::MoveBy(node, 0.25, 1, 0, 0), mark("pass"), Tweener_Misc::Loops(node, 3, platform::LoopType::Incremental),
                    Tweener_Misc::Complete(node, [&] { ++completed; })});
    game.seconds(1.0);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(x(), 3.0f, 1e-3f);
}

TEST_F(NodeFixture, NamesFindAndStopSequences) {
    node->Sequence({Tweener_Delay::Delay(node, 1.0), Tweener_Misc::Name(node, "wait")});
    node->Sequence({Tweener_Delay::Delay(node, 1.0), Tweener_Misc::Name(node, "other")});
    game.frames(1);
    EXPECT_TRUE(node->GetTween("wait").isActive());
    node->StopTween("wait");
    // Looking up a stopped name still gives a reference that can be asked; it just reports that it
    // is not active.
    EXPECT_FALSE(node->GetTween("wait").isActive());
    EXPECT_TRUE(node->GetTween("other").isActive());
}

TEST_F(NodeFixture, StopTweensSparesButtonAnimationUnlessReset) {
    // This name is what sets the sequence apart: StopTweens(false) ends the unnamed move and
    // leaves this one running.
    node->Sequence({Tweener_Scale::Scale(node, 1.0, 2.0f), Tweener_Misc::Name(node, "button.animation")});
    node->Sequence({Tweener_Move::Move(node, 1.0, 5, 0, 0)});
    game.frames(2);
    node->StopTweens(false);
    EXPECT_EQ(node->GetTweens().size(), 1u);
    EXPECT_TRUE(node->GetTween("button.animation").isActive());
    node->Destroy(true);  // runs StopTweens(true)
    EXPECT_FALSE(node->GetTween("button.animation").isActive());
    EXPECT_TRUE(node->GetTweens().empty());
}

TEST_F(NodeFixture, DestroyedOpenGroupDoesNotSwallowLaterOperations) {
    // The trailing delay leaves a group open when everything is stopped. If the node still held on
    // to that dead group, the steps added next would join it and never play.
    node->Spawn({node->Sequence({Tweener_Delay::Delay(node, 5.0)}), Tweener_Delay::Delay(node, 5.0)});
    node->StopTweens(false);
    // The open group died with StopTweens; new operations start a fresh sequence and keep order.
    node->Sequence({Tweener_Delay::Delay(node, 0.2), mark("after")});
    game.seconds(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(NodeFixture, PauseTwiceThenResumeRestoresFirstSavedVelocity) {
    auto& body = node->object().addComponent<platform::Rigidbody>();
    // The body was added after the node's first frame, so the node has to look up its components
    // again before Pause can act on it.
    node->CacheComponents();
    body.velocity = {1, 2, 3};
    Node_Pause::Pause(node);
    // The second Pause must not save the velocity again, or Resume would bring back {9, 9, 9}.
    body.velocity = {9, 9, 9};
    Node_Pause::Pause(node);
    Node_Pause::Resume(node);
    EXPECT_EQ(body.velocity, (platform::Vec3{1, 2, 3}));
    EXPECT_FALSE(body.isKinematic);
}

// The first frame also hides the object of a node that is not created, so a plain node stays out
// of sight until something creates it.
TEST(Node_LifeCycle, FirstFrameCreatesOnlyAutocreateNodes) {
    TestGame game{false};
    platform::Object* a = game.engine().createObject("a");
    platform::Object* b = game.engine().createObject("b");
    auto& autoNode = a->addComponent<Node>();
    autoNode.autocreate = true;
    auto& plain = b->addComponent<Node>();
    game.frames(1);
    EXPECT_TRUE(autoNode.states.create);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(plain.states.create);
    EXPECT_FALSE(b->activeSelf());
}

namespace {
// Counts the hook calls, so a test can tell a node that was never shown from one that was shown
// and taken down again.
struct CountingNode : Node {
    int created = 0, destroyed = 0;
    void OnCreate() override { ++created; }
    void OnDestroy() override { ++destroyed; }
};
}  // namespace

TEST(Node_LifeCycle, DestroyBeforeTheFirstFrameKeepsTheNodeAwayUntilCreated) {
    TestGame game{false};
    platform::Object* parent = game.engine().createObject("parent");
    platform::Object* a = game.engine().createObject("a");
    platform::Object* b = game.engine().createObject("b", parent);
    auto& early = a->addComponent<CountingNode>();
    auto& underHidden = b->addComponent<CountingNode>();  // starts only once its parent shows
    early.autocreate = underHidden.autocreate = true;
    // Hiding the parent before any frame puts off the first frame of the node below it. The two
    // nodes thus cover a first frame that comes right after Destroy and one that comes only when
    // the parent is shown.
    parent->setActive(false);
    early.Destroy(true);
    underHidden.Destroy(true);
    EXPECT_FALSE(a->activeSelf());  // gone this frame already, not only after its first one
    game.frames(2);
    parent->setActive(true);
    game.frames(2);
    for (CountingNode* n : {&early, &underHidden}) {
        EXPECT_FALSE(n->states.create);
        EXPECT_FALSE(n->object().activeSelf());
        EXPECT_EQ(n->created, 0);
        EXPECT_EQ(n->destroyed, 0);  // it never was shown, so it has nothing to take down
    }
    // Created later, it shows as usual and its first frame leaves it shown.
    early.Create(true);
    game.frames(1);
    EXPECT_TRUE(early.states.create);
    EXPECT_TRUE(a->activeSelf());
    // autocreate is still set, yet the first frame must not create the node a second time.
    EXPECT_EQ(early.created, 1);
}

TEST(Button_Feedback, PressScalesAndClickRunsHandlersOnlyWhenInteractable) {
    TestGame game{false};
    platform::Object* canvas = game.engine().createObject("Canvas");
    canvas->addComponent<platform::Canvas>();
    canvas->addComponent<platform::RectTransform>();
    platform::Object* o = game.engine().createObject("Play", canvas);
    o->addComponent<platform::RectTransform>().sizeDelta = {300, 120};
    o->addComponent<platform::Image>();
    auto& button = o->addComponent<Entities::Button>();
    button.autocreate = true;
    button.buttonScale.onPointerDown = {0.9, 0.1};
    int clicks = 0;
    button.AddClick([&] { ++clicks; });
    game.frames(1);
    ASSERT_TRUE(game.tap("Canvas/Play"));
    EXPECT_EQ(clicks, 1);
    // Pressing and releasing by hand, where tap does both, leaves time to see the button held at
    // its pressed scale. The release then counts as the second click.
    game.engine().events().pointerDown(0, {540, 960});
    game.seconds(0.2);
    EXPECT_NEAR(o->transform().localScale().x, 0.9f, 1e-3f);
    game.engine().events().pointerUp(0, {540, 960});
    game.frames(1);
    button.DisableInteractions();
    // The result of the tap is not checked, because only the click count shows whether the
    // disabled button ran its handler.
    game.tap("Canvas/Play");
    EXPECT_EQ(clicks, 2) << "the press above was a click too; disabled, nothing more";
}
