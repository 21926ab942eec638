#include <gtest/gtest.h>

#include "framework/popups/Popup.h"
#include "framework/screens/Screen.h"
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
