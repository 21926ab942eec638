#include "application/ui/UiPopup.h"

#include "application/ui/UiAnimations.h"

namespace Kestrow::Application::Ui {

bool UiPopup::CustomShow() {
    hiding_ = false;
    Create(true);
    UiAnimations::PopupEnter(root, background, rest, [this] { OnShow(); });
    return true;
}

bool UiPopup::CustomHide() {
    if (hiding_) return true;  // the exit already under way keeps the newest callback
    hiding_ = true;
    UiAnimations::PopupExit(root, background, rest, [this] {
        hiding_ = false;
        Destroy(true);
        OnHide();
    });
    return true;
}

}  // namespace Kestrow::Application::Ui
