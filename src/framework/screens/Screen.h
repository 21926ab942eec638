#pragma once

#include <functional>

#include "framework/Node.h"

namespace Kestrow::Screens {

// A full screen. Showing a shown screen (or hiding a hidden one) runs the callback at once.
class Screen : public Node {
public:
    std::function<void()> showAction;
    std::function<void()> hideAction;

    virtual void Show(std::function<void()> action = nullptr);
    virtual void Hide(std::function<void()> action = nullptr);
    virtual void Toggle(std::function<void()> action = nullptr);
    // Derived screens that animate return true and call OnShow()/OnHide() when done.
    virtual bool CustomShow() { return false; }
    virtual bool CustomHide() { return false; }
    virtual void OnShow();
    virtual void OnHide();
    // Back while this is the topmost screen shown (no popup over it). The default presses its
    // close button when it has one; without one the press goes on to the scene's controller.
    virtual bool OnBack();
};

}  // namespace Kestrow::Screens
