#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class Engine;
class Object;

// The objects of one loaded scene (or of the persistent set), in creation order.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Root objects in creation order.
    void rootObjects(std::vector<Object*>& out) const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    // First root object (or descendant, with a path) by name.
    Object* find(std::string_view path) const;

    RenderSettings& renderSettings() { return renderSettings_; }
    const RenderSettings& renderSettings() const { return renderSettings_; }

private:
    friend class Engine;

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    RenderSettings renderSettings_;
};

using SceneBuilder = std::function<void(Engine&, Scene&)>;

}  // namespace platform
