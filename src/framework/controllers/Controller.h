/*
 * Base node for scene controllers, with overridable queries and empty hooks around a pause flag.
 */
#pragma once

#include "framework/Node.h"
#include "platform/math/Vec2.h"

namespace platform {
class Camera;
}

namespace Kestrow::Controllers {

// A scene controller: screen and pointer queries and a pause flag.
class Controller : public Kestrow::Node {
public:
    // Change it through Pause, Resume or SwitchPause; a direct write skips OnPause and OnResume.
    bool pause = false;

    virtual float GetWidth();
    virtual float GetHeight();
    virtual platform::Vec2 GetMousePosition();
    virtual bool GetMouseState();
    // Null unless a derived controller supplies a camera, so callers must check.
    virtual platform::Camera* GetCamera() { return nullptr; }
    virtual void OnApplicationPause() {}
    virtual void OnApplicationFocus() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void Pause();
    virtual void Resume();
    virtual void SwitchPause();
    virtual bool IsPause() { return pause; }
};

}  // namespace Kestrow::Controllers
