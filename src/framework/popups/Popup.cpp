/*
 * Shows and hides a dialog once per change of state, holding the caller's callback until the
 * change is complete.
 */
#include "framework/popups/Popup.h"

#include "framework/BackPress.h"

namespace Kestrow::Popups {

void Popup::Show(std::function<void()> action) {
    if (states.create) return;
    showAction = std::move(action);
    // True means the override takes over creating the node and calling OnShow, which is what runs
    // the stored action.
    if (CustomShow()) return;
    Create(true);
    OnShow();
}

void Popup::Hide(std::function<void()> action) {
    if (!states.create) return;
    hideAction = std::move(action);
    if (CustomHide()) return;
    Destroy(true);
    OnHide();
}

void Popup::Toggle(std::function<void()> action) {
    if (states.create) {
        Hide(std::move(action));
    } else {
        Show(std::move(action));
    }
}

void Popup::OnShow() {
    // Moved out before the call, because the action may itself show this popup again and store a
    // new one.
    auto action = std::move(showAction);
    showAction = nullptr;
    if (action) action();
}

void Popup::OnHide() {
    auto action = std::move(hideAction);
    hideAction = nullptr;
    if (action) action();
}

bool Popup::OnBack() {
    BackPress::PressClose(*this);
    return true;
}

}  // namespace Kestrow::Popups
