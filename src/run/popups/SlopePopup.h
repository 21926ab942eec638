#pragma once

#include <string>
#include <string_view>

#include "application/ui/UiDescriptions.h"
#include "framework/popups/Popup.h"
#include "platform/Object.h"

namespace platform {
class AudioSource;
}  // namespace platform

namespace Kestrow::Entities {
class Button;
class Text;
}  // namespace Kestrow::Entities

namespace Kestrow::Application {

// A popup of the run scene. Its default entrance fades the background to 0.8 while the root
// panel rises from `rootStartY` by `rootMoveY` and fades in; the exit fades both out and hides
// the popup 0.5 s later. The reward popups bring motions of their own.
class SlopePopup : public Kestrow::Popups::Popup {
public:
    Node* background = nullptr;
    Node* rootNode = nullptr;
    platform::AudioSource* audioAction = nullptr;
    float rootStartY = 300.0f;
    float rootMoveY = -260.0f;

    bool CustomShow() override;
    bool CustomHide() override;
    // Shown, and not on its way out.
    bool IsOpen() const { return states.create && !hiding_; }

    // A hidden full-screen popup object carrying P, with its background.
    template <class P>
    static P* MakeShell(platform::Object* parent, std::string name) {
        platform::Object* o = makeShellObject(parent, std::move(name));
        P& popup = o->template addComponent<P>();
        popup.initShell();
        return &popup;
    }

protected:
    // The root panel of `size` with a title ribbon; returns its object for the popup's widgets.
    platform::Object* BuildPanel(platform::Vec2 size, std::string_view titleKey);
    // The popup's object is hidden `delay` seconds from now, then OnHide runs.
    void HideLater(double delay);
    // The shared drop entrance and exit of the info popups.
    void DropIn();
    void RiseOut();
    bool hiding_ = false;

private:
    static platform::Object* makeShellObject(platform::Object* parent, std::string name);
    void initShell();
};

}  // namespace Kestrow::Application
