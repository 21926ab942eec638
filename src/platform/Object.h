#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace platform {

class Engine;
class Scene;

// A scene object: name, tag, active flag, a Transform and owned components. Made through
// Engine::createObject or a prefab; owned by its scene; destroyed at the end of the frame.
class Object {
public:
    Object(Engine& engine, Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const;
    void setParent(Object* parent, bool keepWorld = false);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (Transform* c : transform_.children())
            c->object().getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent()) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Descendant by a path of names, "Panel/Play"; empty path gives this object.
    Object* find(std::string_view path) const;
    // Names from the root down, separated by '/'.
    std::string path() const;

    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }

    // Marks this object and its subtree for destruction at the end of the frame.
    void destroy();
    bool isDestroyed() const { return destroyed_; }
    // Survives scene loads; only for root objects (a child follows its root).
    void setPersistent();
    bool isPersistent() const;

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    void refreshActive();
    void onParentChanged();

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

}  // namespace platform
