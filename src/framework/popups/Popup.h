#pragma once

#include <functional>

#include "framework/Node.h"

namespace Kestrow::Popups {

// A dialog. Unlike a screen, showing a shown popup (or hiding a hidden one) never runs the callback.
class Popup : public Node {
public:
    std::function<void()> showAction;
    std::function<void()> hideAction;

    virtual void Show(std::function<void()> action = nullptr);
    virtual void Hide(std::function<void()> action = nullptr);
    virtual void Toggle(std::function<void()> action = nullptr);
    virtual bool CustomShow() { return false; }
    virtual bool CustomHide() { return false; }
    virtual void OnShow();
    virtual void OnHide();
    // Back while this is the topmost popup shown. The default presses its close button; a
    // popup without one keeps the press and stays, as it waits for an answer. False lets the
    // press go on to what lies beneath.
    virtual bool OnBack();
};

}  // namespace Kestrow::Popups
