#pragma once

#include "hub/screen/MergedPopup.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Ui {
class UiButton;
}

// Asked when back is pressed on the hub itself: leave the game, or play on.
class QuitPopup : public MergedPopup {
public:
    Entities::Text* title = nullptr;
    Entities::Text* desc = nullptr;
    Ui::UiButton* btnQuit = nullptr;
    Ui::UiButton* btnStay = nullptr;
    Ui::UiButton* btnClose = nullptr;

    static QuitPopup* build(platform::Object* canvas);

    void Open();
    // Hides the popup, then asks the engine to end (the program saves on its way out).
    void OnQuit();
    void OnStay();
};

}  // namespace Kestrow::Application
