#pragma once

#include "platform/math/Vec2.h"
#include "run/Entity.h"

namespace Kestrow::Application {

// Relative steering: a drag moves a target point by the finger's travel over `scale`, and the
// ball slides to it in `factor` frames. Also moves the camera rig after the ball.
class Control : public Entity {
public:
    bool bind = false;
    bool state = false;
    bool direction = false;
    platform::Vec2 start{}, finish{}, current{};
    float step = 0.0f;
    float position = 0.0f;
    float destination = 0.0f;
    float scale = 40.0f;  // pixels of drag per unit of ball travel
    float factor = 4.0f;  // frames a slide takes
    float cameraPositionRange = 6.0f;
    float cameraPositionFactor = 0.6f;
    float elementPositionRange = 14.0f;

    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerMove();
    virtual void OnPointerUpdate();
    virtual void OnMenu() { Reset(); }
    virtual void OnFinish() { Reset(); }
    virtual void OnLose() { Reset(); }
    virtual void Reset();
    virtual void UpdateGame();

private:
    float U(float px);
    bool InGame() const;
    bool BallLive() const;
};

}  // namespace Kestrow::Application
