/*
 * Drives the UI kit through a running TestGame: widgets are made by UiFactory on a shared canvas,
 * time is advanced in frames or seconds, and the resulting sprites, texts, positions and callbacks
 * are read back. Many checks come in pairs around an animation, one shortly after it starts and
 * one after it must have ended, which bounds its length without fixing it exactly. Values read
 * straight after a call, with no frame between, must be set by the call itself. Tests usually run
 * a frame after creating nodes and before using them.
 */
#include <gtest/gtest.h>

#include "application/ui/UiAnimations.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiPopup.h"
#include "content/ContentLibrary.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/entities/Text.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/TestGame.h"

using namespace Kestrow;
using namespace Kestrow::Application::Ui;
using testing_support::TestGame;

namespace {

// GoogleTest builds a new fixture for each test, so the game, canvas and clock are not shared
// between tests. The canvas is a plain pointer that the fixture does not delete.
struct UiKit : ::testing::Test {
    TestGame game{false};
    platform::Object* canvas = nullptr;

    void SetUp() override {
        content::registerContent(game.engine().resources());
        canvas = UiFactory::MakeCanvas(game.engine(), "Canvas");
    }
    float y(Node* n) { return Node_Position::GetPositionY(n); }
    float x(Node* n) { return Node_Position::GetPositionX(n); }
};

}  // namespace

TEST_F(UiKit, ButtonClickRunsItsHandlerWithPressFeedbackAndSound) {
    int clicks = 0;
    UiButton* button = UiFactory::MakeButton(
        canvas, {"Buy", UiStyle::buttonGreen, "BUY", false, UiStyle::coin, 80, {}, [&] { ++clicks; }});
    game.frames(1);
    ASSERT_TRUE(button->object().activeInHierarchy());
    ASSERT_NE(button->label, nullptr);
    EXPECT_EQ(button->label->components.text->text, "BUY");
    ASSERT_NE(button->buttonAudio.onPointerClick, nullptr);
    EXPECT_EQ(button->buttonAudio.onPointerClick->clip, "Sounds/button");
    // The play count is taken before the press, so the later check measures only what this one
    // click adds.
    const int played = button->buttonAudio.onPointerClick->playCount();

    platform::EventSystem& events = game.engine().events();
    platform::Vec2 centre = button->components.rectTransform->screenRect().center();
    // The press is split in two to separate its effects: holding the pointer down shrinks the
    // button but must not run the handler, and only the release over the same point counts as the
    // click.
    events.pointerDown(0, centre);
    game.seconds(0.2);
    EXPECT_NEAR(Node_Scale::GetScaleX(button), UiStyle::pressScale, 1e-3);
    EXPECT_EQ(clicks, 0);
    events.pointerUp(0, centre);
    game.seconds(0.2);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Node_Scale::GetScaleX(button), 1.0f, 1e-3);
    EXPECT_EQ(button->buttonAudio.onPointerClick->playCount(), played + 1);

    // A disabled button greys out and ignores taps.
    button->SetInteractions(false);
    EXPECT_EQ(button->components.imageRenderer->sprite, UiStyle::buttonGrey);
    // The tap still reports success on a disabled button; the refusal shows only in the click
    // count staying at 1.
    EXPECT_TRUE(game.tap("Canvas/Buy"));
    EXPECT_EQ(clicks, 1);
}

// A button disabled before its first frame (a screen left at once) gets its own colour back
// when it is enabled again, not the grey it showed at its start.
TEST_F(UiKit, AButtonDisabledBeforeItsFirstFrameComesBackInItsOwnColour) {
    UiButton* button =
        UiFactory::MakeButton(canvas, {.name = "Gift", .sprite = UiStyle::buttonOrange, .text = "GIFT"});
    // No frame may run between creating the button and this call, otherwise the case under test is
    // not reached.
    button->DisableInteractions();
    game.frames(2);
    EXPECT_EQ(button->components.imageRenderer->sprite, UiStyle::buttonGrey);
    button->EnableInteractions();
    // Read without another frame, so enabling has to restore the sprite at once.
    EXPECT_EQ(button->components.imageRenderer->sprite, UiStyle::buttonOrange);
}

TEST_F(UiKit, LabelsLocalizeOnRequestAndKeepTheirTemplate) {
    Entities::Text* plain = UiFactory::MakeLabel(canvas, {.name = "Plain", .text = "RESTART"});
    Entities::Text* local = UiFactory::MakeLabel(
        canvas, {.name = "Local", .text = "MISSION ^1", .localize = true, .size = TextSize::Title});
    game.frames(1);
    EXPECT_EQ(plain->components.text->text, "RESTART");
    // The first value replaces ^1 in the template, giving "MISSION 3". The text is read back
    // immediately, so SetData cannot leave the update to the next frame.
    local->SetData(std::vector<int>{3});
    EXPECT_EQ(local->components.text->text, "MISSION 3");
    EXPECT_GT(local->components.text->outlineWidth, 0.0f);  // titles always carry a rim
    EXPECT_TRUE(local->components.text->bold);
}

TEST_F(UiKit, BadgeShowsCountsDotsOrNothing) {
    UiBadge* badge = UiFactory::MakeBadge(canvas, {.name = "Badge"});
    game.frames(1);
    EXPECT_FALSE(badge->object().activeSelf());
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    // One badge goes through all the cases, so each starts from the state left by the one before.
    // The -1 case has to clear the "99+" of 150 and still show a bare dot, and 0 has to hide a
    // badge that is visible.
    for (Case c : {Case{3, true, "3"}, Case{150, true, "99+"}, Case{-1, true, ""}, Case{0, false, ""}}) {
        SCOPED_TRACE(c.count);
        badge->SetCount(c.count);
        game.frames(1);
        EXPECT_EQ(badge->object().activeSelf(), c.shown);
        // The text of a hidden badge is left unspecified.
        if (c.shown) {
            EXPECT_EQ(badge->label->components.text->text, c.text);
        }
    }
}

TEST_F(UiKit, PopupEnterDropsBy300AndExitReturnsThere) {
    Node* root = UiFactory::MakePanel(canvas, {.name = "Root"});
    Node* dim = UiFactory::MakeDim(canvas);
    game.frames(1);
    // Neither coordinate is zero, so a motion that ignored the rest position or moved sideways
    // would show. The drop starts at y = -40 + 300 = 260.
    const platform::Vec2 rest{20, -40};
    int entered = 0, exited = 0;

    UiAnimations::PopupEnter(root, dim, rest, [&] { ++entered; });
    EXPECT_FLOAT_EQ(y(root), rest.y + 300);
    EXPECT_FLOAT_EQ(Node_Color::GetFade(dim), 0.0f);
    // The entrance must still be running after 0.15 s and be over by 0.35 s. The exit below is
    // quicker: running at 0.1 s, over by 0.25 s.
    game.seconds(0.15);
    EXPECT_EQ(entered, 0);
    game.seconds(0.2);
    EXPECT_EQ(entered, 1);
    EXPECT_FLOAT_EQ(x(root), rest.x);
    EXPECT_FLOAT_EQ(y(root), rest.y);
    EXPECT_NEAR(Node_Color::GetFade(dim), UiStyle::dim.a, 1e-4);

    UiAnimations::PopupExit(root, dim, rest, [&] { ++exited; });
    game.seconds(0.1);
    EXPECT_EQ(exited, 0);
    game.seconds(0.15);
    EXPECT_EQ(exited, 1);
    EXPECT_FLOAT_EQ(y(root), rest.y + 300);
    EXPECT_NEAR(Node_Color::GetFade(dim), 0.0f, 1e-4);
    // The exit must not fire the entrance's completion a second time.
    EXPECT_EQ(entered, 1);

    // Without nodes the completion still comes, at once.
    UiAnimations::PopupExit(nullptr, nullptr, rest, [&] { ++exited; });
    // No time passes after the call, so a caller waiting on the completion is not left hanging
    // when it has nothing to animate.
    EXPECT_EQ(exited, 2);
}

TEST_F(UiKit, KitPopupShowsAndHidesWithTheStandardMotionAndCallsBack) {
    UiPopup* popup = UiFactory::MakePopup(
        canvas, "Popup",
        {"Panel", UiStyle::panelPopup, UiStyle::white, true, {{0.5f, 0.5f}, {0, 100}, {800, 900}}});
    game.frames(1);
    ASSERT_FALSE(popup->object().activeSelf());
    bool shown = false, hidden = false;
    popup->Show([&] { shown = true; });
    // The popup has to be active as soon as Show returns, while the callback waits for the end of
    // the entrance.
    EXPECT_TRUE(popup->object().activeSelf());
    game.seconds(0.4);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(y(popup->root), 100);

    popup->Hide([&] { hidden = true; });
    game.seconds(0.1);
    popup->Hide([&] { hidden = true; });  // a second hide during the exit does not restart it
    // This makes 0.25 s since the first Hide but only 0.15 s since the second, so a restarted exit
    // would fall behind. Both callbacks set the same flag, so the test does not tell which of them
    // ran.
    game.seconds(0.15);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(popup->object().activeSelf());

    // It comes back from the top again.
    shown = false;
    popup->Show([&] { shown = true; });
    // The panel rests at y = 100, so the entrance starts at 100 + 300 = 400, even though the popup
    // has already been shown and hidden once.
    EXPECT_FLOAT_EQ(y(popup->root), 400);
    game.seconds(0.4);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(y(popup->root), 100);
}

TEST_F(UiKit, RefusalShakesAndComesBackEvenWhenRepeated) {
    Node* control = UiFactory::MakeIcon(
        canvas, {.name = "Control", .sprite = UiStyle::coin, .place = {{0.5f, 0.5f}, {50, 0}, {}}});
    game.frames(1);
    UiAnimations::ShakeRefusal(control);
    // The icon rests at x = 50 and swings 10 to each side: 60 after 0.1 s and 40 after 0.2 s.
    game.seconds(0.1);
    EXPECT_NEAR(x(control), 60, 0.5f);
    game.seconds(0.1);
    EXPECT_NEAR(x(control), 40, 0.5f);
    // Called while x is about 40. If the new shake took the current position as its rest point,
    // the icon would settle at 40 instead of 50 and drift further with each refusal.
    UiAnimations::ShakeRefusal(control);  // refused again mid-shake
    game.seconds(0.5);
    EXPECT_NEAR(x(control), 50, 1e-3);
}

TEST_F(UiKit, RewardRevealDimsScalesInAndTurnsTheGlow) {
    Node* dim = UiFactory::MakeDim(canvas);
    Node* reward = UiFactory::MakeIcon(canvas, {.name = "Reward", .sprite = "UI/gift_big"});
    Node* glow = UiFactory::MakeIcon(canvas, {.name = "Glow", .sprite = UiStyle::glow});
    game.frames(1);
    bool done = false;
    UiAnimations::RewardReveal(dim, reward, glow, [&] { done = true; });
    // Scale and dim colour are read before any time passes, so the reveal must set its starting
    // state at once or the reward would flash at full size.
    EXPECT_FLOAT_EQ(Node_Scale::GetScaleX(reward), 0.0f);
    EXPECT_EQ(Node_Color::GetColor(dim), UiStyle::rewardStart);
    game.seconds(1.0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Node_Scale::GetScaleX(reward), 1.0f);
    platform::Color c = Node_Color::GetColor(dim);
    EXPECT_NEAR(c.r, UiStyle::rewardDim.r, 1e-3);
    EXPECT_NEAR(c.a, UiStyle::rewardDim.a, 1e-3);
    // The angle is sampled only after the completion has come, so the glow has to keep turning
    // past the end of the reveal. Taking a difference avoids depending on when the rotation began.
    float a1 = glow->transform().localEulerAngles().z;
    game.seconds(2.0);
    float a2 = glow->transform().localEulerAngles().z;
    EXPECT_NEAR(a2 - a1, 2 * UiStyle::glowDegreesPerSecond, 0.5f);
}
