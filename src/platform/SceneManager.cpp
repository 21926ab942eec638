/*
 * Keeps scene builders by name and tells which scene is due, without switching itself. Load calls
 * only record a request, and takeDueLoad() hands out its name later.
 */
#include "platform/SceneManager.h"

#include "platform/Log.h"

namespace platform {

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

const SceneBuilder* SceneManager::builder(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

bool SceneManager::load(std::string_view name) {
    if (!hasScene(name)) {
        LOG_ERROR("scene '%.*s' is not registered", static_cast<int>(name.size()), name.data());
        return false;
    }
    pending_ = std::string(name);
    if (async_) async_->framesLeft = -1;  // superseded: never switches
    return true;
}

const AsyncLoad* SceneManager::loadAsync(std::string_view name, int frames) {
    if (!hasScene(name)) {
        LOG_ERROR("scene '%.*s' is not registered", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    // Destroys the previous AsyncLoad, so a pointer from an earlier call must not be used after
    // this.
    async_ = std::make_unique<AsyncLoad>();
    async_->scene = std::string(name);
    async_->framesLeft = frames < 1 ? 1 : frames;
    return async_.get();
}

// A direct load goes first, and the countdown does not move in that call. Otherwise each call
// takes off one frame: with 3 frames the third call gives the name, and a count of 0 was raised to
// 1, due on the first.
bool SceneManager::takeDueLoad(std::string& name) {
    if (!pending_.empty()) {
        name = std::move(pending_);
        pending_.clear();
        return true;
    }
    // The AsyncLoad stays readable after it is done, until the next background load.
    if (async_ && !async_->done && async_->framesLeft > 0 && --async_->framesLeft == 0) {
        async_->done = true;
        name = async_->scene;
        return true;
    }
    return false;
}

}  // namespace platform
