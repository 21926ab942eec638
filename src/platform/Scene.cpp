/*
 * Lists and looks up the root objects of a scene, passing over destroyed ones.
 */
#include "platform/Scene.h"

#include "platform/Object.h"

namespace platform {

Scene::~Scene() = default;

void Scene::rootObjects(std::vector<Object*>& out) const {
    for (const auto& o : objects_) {
        if (!o->parent() && !o->isDestroyed()) out.push_back(o.get());
    }
}

Object* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->parent() || o->isDestroyed() || o->name() != root) continue;
        // The first live root with the name decides: if it lacks the rest of the path, later roots
        // of that name are not tried.
        return slash == std::string_view::npos ? o.get() : o->find(path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace platform
