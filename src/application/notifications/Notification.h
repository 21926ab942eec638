#pragma once

#include "framework/popups/Popup.h"

namespace Kestrow::Application::Popups {

// A banner that slides in from above the top edge, stays a second and slides back out.
class Notification : public Kestrow::Popups::Popup {
public:
    static constexpr float kHiddenY = 100.0f;
    static constexpr float kShownY = -150.0f;
    static constexpr double kInTime = 0.6;
    static constexpr double kStayTime = 1.0;
    static constexpr double kOutTime = 0.4;

    bool CustomShow() override;
    bool CustomHide() override;
    // A passing banner: back goes to what is under it.
    bool OnBack() override { return false; }
};

}  // namespace Kestrow::Application::Popups
