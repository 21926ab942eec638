#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace platform {

// Progress of a background scene load; the switch happens at the end of a frame when done.
struct AsyncLoad {
    std::string scene;
    int framesLeft = 0;
    bool done = false;
    float progress() const { return done ? 1.0f : 0.9f / static_cast<float>(framesLeft + 1); }
};

// Scenes registered by name with a builder; loads are carried out by the engine at the end of a
// frame, so the frame that asked finishes on the old scene.
class SceneManager {
public:
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    const SceneBuilder* builder(std::string_view name) const;

    // Replaces the current scene at the end of this frame. False for an unknown name (logged).
    bool load(std::string_view name);
    // Replaces the current scene a few frames from now.
    const AsyncLoad* loadAsync(std::string_view name, int frames = 3);

    // Called by the engine at the end of each frame: the scene to switch to now, if any.
    bool takeDueLoad(std::string& name);

private:
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::string pending_;
    std::unique_ptr<AsyncLoad> async_;
};

}  // namespace platform
