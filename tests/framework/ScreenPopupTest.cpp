#include <gtest/gtest.h>

#include "framework/BackPress.h"
#include "framework/entities/Button.h"
#include "framework/popups/Popup.h"
#include "framework/screens/Screen.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "support/TestGame.h"

using namespace Kestrow;
using testing_support::TestGame;

namespace {
template <class T>
T& make(TestGame& game, const char* name) {
    auto& t = game.engine().createObject(name)->addComponent<T>();
    game.frames(1);
    return t;
}
}  // namespace

TEST(ScreenPopup_Callbacks, ScreensRunTheCallbackWhenAlreadyThereAndPopupsNever) {
    TestGame game{false};
    auto& screen = make<Screens::Screen>(game, "screen");
    auto& popup = make<Popups::Popup>(game, "popup");
    int screenCalls = 0;
    int popupCalls = 0;

    screen.Hide([&] { ++screenCalls; });  // hidden already: at once
    popup.Hide([&] { ++popupCalls; });    // hidden already: never
    EXPECT_EQ(screenCalls, 1);
    EXPECT_EQ(popupCalls, 0);

    screen.Show([&] { ++screenCalls; });
    popup.Show([&] { ++popupCalls; });
    EXPECT_EQ(screenCalls, 2);
    EXPECT_EQ(popupCalls, 1);
    EXPECT_TRUE(screen.object().activeSelf());

    screen.Show([&] { ++screenCalls; });  // shown already: at once
    popup.Show([&] { ++popupCalls; });    // shown already: never
    EXPECT_EQ(screenCalls, 3);
    EXPECT_EQ(popupCalls, 1);

    popup.Toggle([&] { ++popupCalls; });
    EXPECT_EQ(popupCalls, 2);
    EXPECT_FALSE(popup.object().activeSelf());
}

namespace {
// Shows itself over a few frames, as animated screens do.
struct SlowScreen : Screens::Screen {
    bool CustomShow() override {
        Create(true);
        pending = true;
        return true;
    }
    void Update() override {
        if (pending && ++frames == 3) {
            pending = false;
            OnShow();
        }
    }
    bool pending = false;
    int frames = 0;
};
}  // namespace

TEST(ScreenPopup_Callbacks, CustomShowDefersTheCallbackUntilTheScreenSaysSo) {
    TestGame game{false};
    auto& screen = make<SlowScreen>(game, "slow");
    bool shown = false;
    screen.Show([&] { shown = true; });
    EXPECT_FALSE(shown);
    game.frames(3);
    EXPECT_TRUE(shown);
}

namespace {
// A shown popup or screen under `parent` on a canvas, with a "Close" button that counts.
template <class T>
T& shown(TestGame& game, platform::Object* parent, const char* name, int* closes) {
    platform::Object* o = game.engine().createObject(name, parent);
    auto& node = o->addComponent<T>();
    node.autocreate = true;
    if (closes) {
        auto& close = game.engine().createObject("Close", o)->addComponent<Entities::Button>();
        close.autocreate = true;
        close.pointerClick.push_back([closes] { ++*closes; });
    }
    return node;
}
}  // namespace

TEST(ScreenPopup_Back, TheTopmostShownPopupTakesBackThroughItsCloseButton) {
    TestGame game{false};
    platform::Object* low = game.engine().createObject("Low");
    low->addComponent<platform::Canvas>().sortOrder = 0;
    platform::Object* high = game.engine().createObject("High");
    high->addComponent<platform::Canvas>().sortOrder = 5;
    int screenCloses = 0, underCloses = 0, topCloses = 0;
    auto& screen = shown<Screens::Screen>(game, low, "screen", &screenCloses);
    auto& top = shown<Popups::Popup>(game, low, "top", &topCloses);
    auto& answer = shown<Popups::Popup>(game, low, "answer", nullptr);  // waits for an answer
    auto& under = shown<Popups::Popup>(game, low, "under", &underCloses);
    game.frames(1);
    // On the canvas drawn last, "top" is over "under" although it came first.
    top.object().setParent(high);

    EXPECT_TRUE(BackPress::Offer(game.engine()));
    EXPECT_EQ(topCloses, 1);
    EXPECT_EQ(underCloses, 0);

    top.Hide();
    EXPECT_TRUE(BackPress::Offer(game.engine()));
    EXPECT_EQ(underCloses, 1);

    // A popup without a close button keeps the press and stays; the screen under it gets nothing.
    under.Hide();
    EXPECT_TRUE(BackPress::Offer(game.engine()));
    EXPECT_TRUE(answer.states.create);
    EXPECT_EQ(screenCloses, 0);

    // With no popup, a screen with a close button takes it; one without lets it through.
    answer.Hide();
    EXPECT_TRUE(BackPress::Offer(game.engine()));
    EXPECT_EQ(screenCloses, 1);
    screen.Hide();
    EXPECT_FALSE(BackPress::Offer(game.engine()));
}
