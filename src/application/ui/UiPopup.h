#pragma once

#include "framework/popups/Popup.h"
#include "platform/math/Vec2.h"

namespace Kestrow::Application::Ui {

// A popup with the standard entrance and exit: `background` dims the screen, `root` (the
// panel and everything on it) drops in from 300 above `rest` and rises back out.
class UiPopup : public Kestrow::Popups::Popup {
public:
    Node* background = nullptr;
    Node* root = nullptr;
    platform::Vec2 rest{};  // root's resting position

    bool CustomShow() override;
    bool CustomHide() override;
    // True between a Hide and the end of its exit motion.
    bool IsHiding() const { return hiding_; }

private:
    bool hiding_ = false;
};

}  // namespace Kestrow::Application::Ui
