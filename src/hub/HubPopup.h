#pragma once

#include <functional>
#include <string_view>

#include "framework/popups/Popup.h"
#include "platform/math/Vec2.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace Kestrow::Entities {
class Button;
class Text;
}  // namespace Kestrow::Entities

namespace Kestrow::Application {

// A popup of the hub: counts itself in ParkingManager::popLayerNum while open, fades its
// background in and drops its root node into place; the exit is the reverse.
class HubPopup : public Kestrow::Popups::Popup {
public:
    Node* background = nullptr;
    Node* rootNode = nullptr;
    Entities::Button* btnClose = nullptr;
    float backgroundAlpha = 0.6f;
    float rootStartY = 300;
    float rootMoveY = -300;

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;
    bool IsOpen() const { return states.create && !hiding_; }

    // The refusal: +10, -20, +20, -10 on x, 0.1 s each, then `then` (may be empty).
    static void Shake(Node* node, std::function<void()> then = nullptr);

protected:
    // Builds the full-screen background, the root panel of `size` with a title, and a close
    // button; returns the root panel's object for the popup's own widgets.
    platform::Object* BuildFrame(platform::Engine& engine, platform::Vec2 size, std::string_view title);
    // Called after the show handler, once the popup counts as open.
    virtual void OnOpened() {}
    // Called once the entrance has played (the popup still open), and first thing on the exit:
    // 3D views do not fade with the panel, so they appear after it and leave before it.
    virtual void OnEntered() {}
    virtual void OnLeaving() {}
    // A rewarded video through the root's ad facade; headless without one it fails.
    static void ShowVideo(std::function<void(bool)> done);
    static void VideoEvent(int videoType);

private:
    bool hiding_ = false;
};

}  // namespace Kestrow::Application
