/*
 * Shows and hides a screen, running the caller's callback at once if nothing has to change and
 * otherwise when the transition ends.
 */
#include "framework/screens/Screen.h"

#include "framework/BackPress.h"

namespace Kestrow::Screens {

void Screen::Show(std::function<void()> action) {
    if (states.create) {
        // Called directly, so a showAction still waiting for its own OnShow is not replaced.
        if (action) action();
        return;
    }
    showAction = std::move(action);
    if (CustomShow()) return;
    Create(true);
    OnShow();
}

void Screen::Hide(std::function<void()> action) {
    if (!states.create) {
        if (action) action();
        return;
    }
    hideAction = std::move(action);
    // The action is stored before this call, as an override may finish at once and call OnHide
    // itself.
    if (CustomHide()) return;
    Destroy(true);
    OnHide();
}

void Screen::Toggle(std::function<void()> action) {
    if (states.create) {
        Hide(std::move(action));
    } else {
        Show(std::move(action));
    }
}

void Screen::OnShow() {
    // Cleared before the call: the action may show or hide this screen again.
    auto action = std::move(showAction);
    showAction = nullptr;
    if (action) action();
}

void Screen::OnHide() {
    auto action = std::move(hideAction);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    hideAction = nullptr;
    if (action) action();
}

bool Screen::OnBack() {
    return BackPress::PressClose(*this);
}

}  // namespace Kestrow::Screens
