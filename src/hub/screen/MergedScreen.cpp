#include "hub/screen/MergedScreen.h"

#include "application/ui/UiAnimations.h"

namespace Kestrow::Application {

bool MergedScreen::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    OnShowing();
    Ui::UiAnimations::PopupEnter(rootNode, background, rest);
    return true;
}

bool MergedScreen::CustomHide() {
    if (hiding_) return true;
    hiding_ = true;
    Ui::UiAnimations::PopupExit(rootNode, background, rest, [this] {
        hiding_ = false;
        Destroy(true);
        OnHide();
    });
    return true;
}

}  // namespace Kestrow::Application
