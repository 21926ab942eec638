/*
 * Turns changes of the enabled flag or of the object's state into single onEnable and onDisable
 * calls, and keeps the engine's hook lists and start queue in step.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace platform {

Transform& Component::transform() const {
    return object_->transform();
}

Engine& Component::engine() const {
    return object_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    refreshEffective();
}

void Component::refreshEffective() {
    // Before instantiation the engine applies the first transition itself.
    if (!instantiated_) return;
    bool now = enabled_ && object_->activeInHierarchy() && !object_->isDestroyed();
    if (now == effective_) return;
    // Stored before the hook runs, so a nested call from onEnable or onDisable compares with the
    // new state.
    effective_ = now;
    object_->engine().updateHookLists(*this);
    if (now) {
        onEnable();
        if (!started_) object_->engine().queueStart(*this);
    } else {
        onDisable();
    }
}

}  // namespace platform
