/*
 * Ties an object to its transform, its components and the engine. The parent link lives in the
 * transform, while destruction and persistence are handed to the engine. Whether an object is
 * active in the hierarchy is cached, and refreshActive pushes changes of it down the tree after
 * setActive or a change of parent.
 */
#include "platform/Object.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform {

Object::Object(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Object* Object::parent() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

void Object::setParent(Object* parent, bool keepWorld) {
    transform_.setParent(parent ? &parent->transform() : nullptr, keepWorld);
}

void Object::onParentChanged() {
    engine_->adoptIntoParentScene(*this);
    refreshActive();
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    refreshActive();
}

void Object::refreshActive() {
    Object* p = parent();
    bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    // Children depend only on this cached value, so an unchanged result ends the walk. Under an
    // inactive parent, setActive(true) changes activeSelf_ and nothing else.
    if (now == activeInHierarchy_) {
        return;
    }
    // Stored before the children are visited, as each reads its parent's cached value.
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->refreshEffective();
    const auto& kids = transform_.children();
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->object().refreshActive();
}

void Object::attach(std::unique_ptr<Component> component) {
    // The back pointer and the ownership are in place before the engine learns of the component.
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    engine_->registerComponent(*raw);
}

Object* Object::find(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->object() : nullptr;
}

std::string Object::path() const {
    std::string result = name_;
    for (Object* p = parent(); p; p = p->parent()) result = p->name_ + "/" + result;
    return result;
}

void Object::destroy() {
    engine_->destroyObject(*this);
}

void Object::setPersistent() {
    engine_->makePersistent(*this);
}

bool Object::isPersistent() const {
    return scene_ == &engine_->persistentScene();
}

}  // namespace platform
