/*
 * Each late update sizes a quad to the camera's current view and places it straight ahead in local
 * space.
 */
#include "run/SkyBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"

namespace Kestrow::Application {

// For 60 degrees, distance 600 and margin 1.04, the height is 2 * 600 * tan(30°) * 1.04, about
// 720.5; an aspect of 16:9 makes the width about 1281. The clamp to 170 degrees keeps the tangent
// finite and positive.
void SkyBackdrop::CoverSize(float fieldOfView, float aspect, float distance, float margin, float& width,
                            float& height) {
    const float half = std::clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * 0.01745329f;
    height = 2 * distance * std::tan(half) * margin;
    width = height * std::max(aspect, 0.01f);
}

void SkyBackdrop::onLateUpdate() {
    if (!camera) return;
    // The floor of 1 avoids a division by zero while the screen has no size.
    const float aspect = static_cast<float>(std::max(1, engine().screenWidth())) /
                         static_cast<float>(std::max(1, engine().screenHeight()));
    float w = 0, h = 0;
    CoverSize(camera->fieldOfView, aspect, distance, margin, w, h);
    platform::Transform& t = transform();
    // Only a change of view moves the quad: a still frame stays still.
    const platform::Vec3 size{w, h, 1};
    if ((t.localScale() - size).length() > 1e-3f) t.setLocalScale(size);
    const platform::Vec3 at{0, 0, distance};
    if ((t.localPosition() - at).length() > 1e-3f) t.setLocalPosition(at);
}

}  // namespace Kestrow::Application
