#pragma once

#include <functional>

#include "framework/popups/Popup.h"

namespace platform {
class Object;
}

namespace Kestrow::Application::Popups {

// A small waiting popup with a spinner.
class Process : public Kestrow::Popups::Popup {
public:
    enum class Type : int { NONE = 0, PROMOTION = 1, SERVICES = 2, INCENTIVIZED = 3, SHARE = 4 };

    Node* background = nullptr;
    Node* decoration = nullptr;  // spinner

    // Types outside 1..6 are ignored and INCENTIVIZED does nothing; every other type has no
    // service behind it and answers false at once.
    using Kestrow::Popups::Popup::Hide;
    using Kestrow::Popups::Popup::Show;
    void Show(int type, std::function<void(bool)> callback, int parameter);
    // After `pause` seconds hides the popup, then calls the callback.
    void Hide(double pause, std::function<void()> callback);
    bool CustomShow() override;
    bool CustomHide() override;

    static Process* build(platform::Object* canvas);
};

}  // namespace Kestrow::Application::Popups
