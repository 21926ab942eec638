#pragma once

#include "platform/Component.h"

namespace platform {
class Camera;
}

namespace Kestrow::Application {

// Keeps the sky picture (a quad in front of the camera, beyond the fog) filling the camera's
// view whatever its field of view and the screen's shape, so a wide boost or ring view never
// shows the bare background at the edges.
class SkyBackdrop : public platform::Component {
public:
    platform::Camera* camera = nullptr;
    float distance = 600;  // along the camera's forward axis, inside its far clip
    float margin = 1.04f;  // a little past the view's edges

    void onLateUpdate() override;
    // The quad's size (width, height) that covers a view of `fieldOfView` degrees (vertical) at
    // `distance` on a screen of `aspect` (width / height).
    static void CoverSize(float fieldOfView, float aspect, float distance, float margin, float& width,
                          float& height);
};

}  // namespace Kestrow::Application
