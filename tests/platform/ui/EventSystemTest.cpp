/*
 * Sends raw pointer events to the engine's event system and checks which objects hear them, in
 * what order, and what a raycast hits. The fixture builds Canvas > Button > Label, and the label's
 * picture covers the button's centre, so a press at (540, 960) lands on the label and has to climb
 * to a parent that handles it. Handler components write "Name:event" into one shared log. Tests
 * compare the whole log, so an extra, missing or misplaced event fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// Overrides all eight callbacks whatever the mask says, so an event sent to a handler that did not
// ask for it would still show up in the log.
struct Handler : Component {
    Handler(std::vector<std::string>& log, uint32_t mask) : log(log), mask(mask) {}
    std::vector<std::string>& log;
    uint32_t mask;
    uint32_t pointerHandlers() const override { return mask; }
    void put(const char* what) { log.push_back(object().name() + ":" + what); }
    void onPointerDown(PointerEvent&) override { put("down"); }
    void onPointerUp(PointerEvent&) override { put("up"); }
    void onPointerClick(PointerEvent&) override { put("click"); }
    void onPointerEnter(PointerEvent&) override { put("enter"); }
    void onPointerExit(PointerEvent&) override { put("exit"); }
    void onBeginDrag(PointerEvent&) override { put("begin"); }
    void onDrag(PointerEvent&) override { put("drag"); }
    void onEndDrag(PointerEvent&) override { put("end"); }
};

constexpr uint32_t kAll =
    kPointerDown | kPointerUp | kPointerClick | kPointerEnter | kPointerExit | kBeginDrag | kDrag | kEndDrag;

// Screen 1080x1920 = canvas units; a 200x100 button centred at canvas (540, 960).
struct EventSystemDispatch : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    Object* canvas = nullptr;
    Object* button = nullptr;
    Object* label = nullptr;

    void SetUp() override {
        canvas = engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>();
        button = engine.createObject("Button", canvas);
        auto& rt = button->addComponent<RectTransform>();
        rt.sizeDelta = {200, 100};
        button->addComponent<Image>();
        label = engine.createObject("Label", button);
        label->addComponent<RectTransform>().sizeDelta = {50, 50};
        label->addComponent<Image>();  // a picture on the button that catches the pointer
    }
    // Press and release at one point, then a frame, so that the log is read after anything the
    // frame itself dispatches.
    void tap(Vec2 p) {
        engine.events().pointerDown(0, p);
        engine.events().pointerUp(0, p);
        engine.frame(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(EventSystemDispatch, ClickBubblesFromChildToNearestHandler) {
    button->addComponent<Handler>(log, kAll);
    tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click"}));
    log.clear();
    // The button spans 440 to 640 across and 910 to 1010 down, so this point misses it and the
    // hover from the first tap ends.
    tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:exit"})) << "outside: no click";
}

TEST_F(EventSystemDispatch, ReleaseOutsideGivesUpButNoClick) {
    button->addComponent<Handler>(log, kPointerDown | kPointerUp | kPointerClick);
    engine.events().pointerDown(0, {540, 960});
    engine.events().pointerMove(0, {900, 1800});
    // The release still goes to the button that took the press, although the pointer is no longer
    // over it.
    engine.events().pointerUp(0, {900, 1800});
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up"}));
}

TEST_F(EventSystemDispatch, DragStartsPastThresholdAndTakesThePressFromAnotherHandler) {
    canvas->addComponent<Handler>(log, kBeginDrag | kDrag | kEndDrag);
    button->addComponent<Handler>(log, kPointerDown | kPointerUp | kPointerClick);
    engine.events().pointerDown(0, {540, 960});
    engine.events().pointerMove(0, {543, 960});  // under the threshold
    // 20 units from the press point passes the threshold: the canvas begins its drag, the button
    // gets its up without a click, and the same move already counts as the first drag.
    engine.events().pointerMove(0, {560, 960});
    engine.events().pointerMove(0, {600, 960});
    engine.events().pointerUp(0, {600, 960});
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Canvas:begin", "Button:up", "Canvas:drag",
                                             "Canvas:drag", "Canvas:end"}));
}

TEST_F(EventSystemDispatch, TopmostSiblingWinsAndBlockedGroupsAreSkipped) {
    // Created after the button under the same parent, so it is the later sibling and lies on top.
    Object* overlay = engine.createObject("Overlay", canvas);
    overlay->addComponent<RectTransform>().stretch();
    overlay->addComponent<Image>();
    EXPECT_EQ(engine.events().raycast(engine, {540, 960}), overlay);
    overlay->addComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(engine.events().raycast(engine, {540, 960}), label);
    overlay->setActive(false);
    // Moving the button down by 500 takes the label with it; screen y grows downward, hence 960 +
    // 500 below.
    button->getComponent<RectTransform>()->anchoredPosition = {0, -500};  // y up in canvas units
    EXPECT_EQ(engine.events().raycast(engine, {540, 960 + 500}), label);
}

TEST_F(EventSystemDispatch, CanvasScalesToOtherScreens) {
    engine.setScreenSize(540, 960);  // half size, same aspect
    EXPECT_EQ(engine.events().raycast(engine, {270, 480}), label);
    Rect r = button->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.width, 100.0f, 1e-3f);
    // The scale is 540 / 1080 = 0.5, so the width is 100 and the left edge is 270 - 50 = 220.
    EXPECT_NEAR(r.x, 220.0f, 1e-3f);
}

TEST_F(EventSystemDispatch, DestroyedTargetGetsNoFurtherEvents) {
    button->addComponent<Handler>(log, kAll);
    engine.events().pointerDown(0, {540, 960});
    engine.frame(1.0f / 60.0f);
    button->destroy();
    // This frame lets the destruction finish; clearing the log afterwards drops the enter and down
    // of the press, so anything left at the end came from the release.
    engine.frame(1.0f / 60.0f);
    log.clear();
    engine.events().pointerUp(0, {540, 960});
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(log.empty());
}
