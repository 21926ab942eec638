/*
 * Runs the game's frames and owns the scenes and subsystems they use. New components pass through
 * an instantiation queue and a start queue, and enter the per-hook lists once they are both
 * effective and started. frame() keeps a fixed order: instantiation, UI events, fixed steps,
 * starts, updates, tweens, late updates, destruction, scene switch, drawing, sound. Destroying an
 * object first just marks its subtree; the memory goes when the frame's hooks are over. The queues
 * and lists hold plain pointers, which are blanked or removed before their component is freed.
 */
#include "platform/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextResources.h"
#include "platform/assets/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/EventSystem.h"

namespace platform {

namespace {
Engine* currentEngine = nullptr;
}

Engine* Engine::current() {
    return currentEngine;
}

Engine::Engine(Config config)
    : config_(std::move(config)),
      tweens_(std::make_unique<TweenEngine>()),
      resources_(std::make_unique<Resources>()),
      text_(std::make_unique<TextResources>(config_.resourceRoot.empty() ? TextResources::defaultRoot()
                                                                         : config_.resourceRoot)),
      events_(std::make_unique<EventSystem>()),
      persistent_(*this, "DontDestroyOnLoad"),
      active_(std::make_unique<Scene>(*this, "")) {
    components_.reserve(1024);
    for (HookList& list : hookLists_) list.entries.reserve(1024);
    pendingInstantiate_.reserve(256);
    pendingStart_.reserve(256);
    pendingDestroy_.reserve(64);
    scratchObjects_.reserve(256);
    setScreenSize(config_.screenWidth, config_.screenHeight);
    currentEngine = this;
    Services& s = services();
    s.tweens = tweens_.get();
    s.resources = resources_.get();
    s.text = text_.get();
}

Engine::~Engine() {
    // Hooks do not run at shutdown; objects simply go away with their scenes.
    renderer_.reset();
    audio_.reset();
    // Objects go before the physics system, so component destructors still run while it exists.
    active_.reset();
    persistent_.objects_.clear();
    physics_.reset();
    Services& s = services();
    // A newer engine may have put its own members here; an entry is cleared just when it still
    // points to this engine's.
    if (s.tweens == tweens_.get()) s.tweens = nullptr;
    if (s.resources == resources_.get()) s.resources = nullptr;
    if (s.text == text_.get()) s.text = nullptr;
    if (currentEngine == this) currentEngine = nullptr;
}

Object* Engine::createObject(std::string name, Object* parent) {
    Scene& scene = parent ? parent->scene() : *active_;
    auto owned = std::make_unique<Object>(*this, scene, std::move(name));
    Object* object = owned.get();
    // The scene's list owns the object, whether or not it has a parent; parent links carry no
    // ownership.
    scene.objects_.push_back(std::move(owned));
    if (parent) object->setParent(parent);
    return object;
}

Object* Engine::instantiate(const Prefab& prefab, Object* parent) {
    Batch batch(*this);
    return prefab(*this, parent);
}

void Engine::endBatch() {
    // Nested batches flush once, at the outermost end: depth 2 drops to 1 without a flush, then to
    // 0 with one. Hooks therefore see the finished tree.
    if (--batchDepth_ == 0) flushInstantiation();
}

Object* Engine::find(std::string_view path) const {
    if (Object* o = active_->find(path)) return o;
    return persistent_.find(path);
}

void Engine::setScreenSize(int width, int height) {
    config_.screenWidth = std::max(1, width);
    config_.screenHeight = std::max(1, height);
    // Screen and display are the same here, without bars, whatever shape range is set.
    displayWidth_ = config_.screenWidth;
    displayHeight_ = config_.screenHeight;
    screenLeft_ = screenTop_ = 0;
}

void Engine::setDisplaySize(int width, int height) {
    // At least 1 each, so that the aspect below never divides by zero.
    const int dw = std::max(1, width), dh = std::max(1, height);
    int w = dw, h = dh;
    const float aspect = static_cast<float>(dw) / static_cast<float>(dh);
    if (maxAspect_ > 0.0f && aspect > maxAspect_)
        w = std::clamp(static_cast<int>(std::lround(dh * maxAspect_)), 1, dw);  // bars left and right
    else if (minAspect_ > 0.0f && aspect < minAspect_)
        h = std::clamp(static_cast<int>(std::lround(dw / minAspect_)), 1, dh);  // bars above and below
    config_.screenWidth = w;
    config_.screenHeight = h;
    displayWidth_ = dw;
    displayHeight_ = dh;
    // The bars share the spare room. A 1000x1000 display with a maximum aspect of 0.5 gets w = 500
    // and screenLeft_ = (1000 - 500) / 2 = 250, while h stays 1000 and screenTop_ 0.
    screenLeft_ = (dw - w) / 2;
    screenTop_ = (dh - h) / 2;
}

void Engine::setScreenShapeRange(float minAspect, float maxAspect) {
    // Zero or less switches that limit off, as setDisplaySize() tests for values above zero.
    minAspect_ = std::max(0.0f, minAspect);
    maxAspect_ = std::max(0.0f, maxAspect);
    setDisplaySize(displayWidth_, displayHeight_);
}

void Engine::setPhysics(std::unique_ptr<PhysicsSystem> physics) {
    physics_ = std::move(physics);
}
void Engine::setRenderer(std::unique_ptr<RenderSystem> renderer) {
    renderer_ = std::move(renderer);
}
void Engine::setAudio(std::unique_ptr<AudioSystem> audio) {
    audio_ = std::move(audio);
}

void Engine::registerComponent(Component& component) {
    // Serials only grow, which gives the hook lists their creation order. The registry index lets
    // destruction find the component's slot in components_ without a search.
    component.serial_ = nextSerial_++;
    component.registryIndex_ = components_.size();
    components_.push_back(&component);
    ++liveComponents_;
    pendingInstantiate_.push_back(&component);
    if (batchDepth_ == 0) flushInstantiation();
}

void Engine::flushInstantiation() {
    if (flushingInstantiation_) return;  // the outer loop picks up what the hooks added
    flushingInstantiation_ = true;
    // Walked by index with the size read again each round, since a hook may add components and
    // make the vector reallocate.
    for (size_t i = 0; i < pendingInstantiate_.size(); ++i) {
        Component* c = pendingInstantiate_[i];
        if (!c || c->instantiated_) continue;
        // Set before the hook, because refreshEffective() does nothing until then: a setEnabled()
        // call inside onInstantiate already takes effect.
        c->instantiated_ = true;
        c->onInstantiate();
        c->refreshEffective();
    }
    pendingInstantiate_.clear();
    flushingInstantiation_ = false;
}

void Engine::queueStart(Component& component) {
    if (component.queuedForStart_) return;
    component.queuedForStart_ = true;
    pendingStart_.push_back(&component);
}

void Engine::runStarts() {
    if (runningStarts_) return;
    runningStarts_ = true;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        c->queuedForStart_ = false;
        // A component disabled before its turn is dropped here. Enabling it later queues it again,
        // because started_ is still false.
        if (c->started_ || !c->effective_ || c->object_->destroyed_) continue;
        c->started_ = true;
        // The lists take started components only, so this is where it joins them, in time for the
        // next hook pass of the same frame.
        updateHookLists(*c);
        c->onStart();
    }
    pendingStart_.clear();
    runningStarts_ = false;
}

void Engine::frame(float unscaledDeltaTime) {
    FrameTime& t = time_;
    // Game time is clamped and scaled, the unscaled clocks take the raw value. With a maximum of
    // 0.1 and a scale of 0.5, a frame of 0.4 s moves time by 0.05 and unscaledTime by 0.4.
    float dt = std::clamp(unscaledDeltaTime, 0.0f, t.maximumDeltaTime);
    t.unscaledDeltaTime = unscaledDeltaTime;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDeltaTime;
    t.realtimeSinceStartup += unscaledDeltaTime;
    ++t.frameCount;
    const bool held = drawGate_ && !openDrawGate();

    flushInstantiation();
    events_->process(*this);

    // Physics at a fixed step; a long frame runs at most maxFixedStepsPerFrame steps.
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    const float frameDelta = t.deltaTime;
    // The small tolerance lets a step run when rounding leaves the accumulated time a hair short
    // of it; the max() then keeps the remainder from going negative.
    while (fixedAccumulator_ + 1e-6f >= t.fixedDeltaTime && steps < config_.maxFixedStepsPerFrame) {
        fixedAccumulator_ = std::max(0.0f, fixedAccumulator_ - t.fixedDeltaTime);
        ++steps;
        t.inFixedStep = true;
        // Hooks that read deltaTime get the fixed step inside this loop; the frame's own value is
        // put back after it.
        t.deltaTime = t.fixedDeltaTime;
        runStarts();
        runHook(Component::kFixedUpdateHook);
        if (physics_) physics_->step(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // Time left over at the limit is dropped, so one slow frame does not burden the next ones.
    // With steps of 0.02 and a limit of 5, a frame of 0.2 s runs 5 steps and loses the other 0.1.
    if (steps == config_.maxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;
    t.deltaTime = frameDelta;

    // Needed besides the call in the loop above: a short frame may run no fixed step, and the
    // steps may have enabled new components.
    runStarts();
    runHook(Component::kUpdateHook);
    tweens_->update(t.deltaTime, unscaledDeltaTime);
    runHook(Component::kLateUpdateHook);

    flushDestruction();
    std::string next;
    const bool switched = scenes_.takeDueLoad(next);
    if (switched) switchScene(next);

    // A scene built this frame has not started: drawn now it would show what its first frame
    // sets up (popups that start closed, counters before the record). The last picture stays
    // on screen until the next frame.
    if (renderer_ && !switched && !held) renderer_->render(*this);
    if (audio_) audio_->update(*this);
}

void Engine::holdDrawingUntil(std::function<bool()> ready, double limitSeconds) {
    drawGate_ = std::move(ready);
    // Measured in unscaled time, so the limit is also reached while timeScale is 0.
    drawGateUntil_ = time_.unscaledTime + limitSeconds;
}

bool Engine::openDrawGate() {
    // Asked before the time limit, so a game that is ready at the last moment opens without the
    // warning. Once open, the gate is dropped and not asked again.
    if (drawGate_()) {
        drawGate_ = nullptr;
        return true;
    }
    if (time_.unscaledTime < drawGateUntil_) return false;
    LOG_WARN("engine: the game was still not ready to be drawn after a held start; drawing it anyway");
    drawGate_ = nullptr;
    return true;
}

void Engine::runHook(int hook) {
    HookList& list = hookLists_[hook];
    if (list.running) return;  // a frame inside a frame hook
    const uint8_t bit = static_cast<uint8_t>(1u << hook);
    list.running = true;
    // Components enabled by a hook are reached in their creation order place if it lies ahead;
    // those disabled before their turn are not.
    for (list.cursor = 0; list.cursor < list.entries.size();) {
        Component* c = list.entries[list.cursor].component;
        // A destroyed object's components can stay listed until flushDestruction(), so their hooks
        // are passed over here.
        if (c->object_->destroyed_) {
            ++list.cursor;
            continue;
        }
        switch (hook) {
            case Component::kFixedUpdateHook: c->onFixedUpdate(); break;
            case Component::kUpdateHook: c->onUpdate(); break;
            default: c->onLateUpdate(); break;
        }
        // The empty base hook sets its skip bit when called, so a component without that hook
        // leaves the list after one call.
        if ((c->skippedHooks_ & bit) && (c->listedHooks_ & bit)) removeFromHookList(hook, *c);
        // Unless it left the list (the cursor then names the next one already), move on.
        if (list.cursor < list.entries.size() && list.entries[list.cursor].component == c) ++list.cursor;
    }
    list.running = false;
}

void Engine::updateHookLists(Component& component) {
    // Requiring started_ keeps onUpdate and the other frame hooks from coming before onStart.
    const bool ready = component.effective_ && component.started_;
    for (int h = 0; h < Component::kHookCount; ++h) {
        const uint8_t bit = static_cast<uint8_t>(1u << h);
        const bool want = ready && !(component.skippedHooks_ & bit);
        const bool listed = component.listedHooks_ & bit;
        if (want && !listed) insertIntoHookList(h, component);
        if (!want && listed) removeFromHookList(h, component);
    }
}

void Engine::insertIntoHookList(int hook, Component& component) {
    HookList& list = hookLists_[hook];
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), component.serial_,
                               [](const HookEntry& e, uint64_t serial) { return e.serial < serial; });
    // The list is sorted by serial, so a component enabled late returns to its creation place:
    // serial 5 goes between 3 and 8, not to the end.
    const size_t index = static_cast<size_t>(at - list.entries.begin());
    list.entries.insert(at, HookEntry{component.serial_, &component});
    component.listedHooks_ |= static_cast<uint8_t>(1u << hook);
    // Ahead of or at the running pass's place: the entry under the cursor moved one up.
    if (list.running && index <= list.cursor) ++list.cursor;
}

void Engine::removeFromHookList(int hook, Component& component) {
    HookList& list = hookLists_[hook];
    component.listedHooks_ &= static_cast<uint8_t>(~(1u << hook));
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), component.serial_,
                               [](const HookEntry& e, uint64_t serial) { return e.serial < serial; });
    if (at == list.entries.end() || at->component != &component) return;
    const size_t index = static_cast<size_t>(at - list.entries.begin());
    list.entries.erase(at);
    // Keeps the cursor on the same entry. In A, B, C with the cursor at 1 on B, removing A moves
    // it to 0, still B; removing B leaves it at 1, which is now C.
    if (list.running && index < list.cursor) --list.cursor;
}

void Engine::runFrames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i) frame(deltaTime);
}

void Engine::destroyObject(Object& object) {
    if (object.destroyed_) return;
    scratchObjects_.clear();
    collectSubtree(object, scratchObjects_);
    // The whole subtree is marked at once but just its root is queued. A later call on a
    // descendant returns early, as it already bears the mark.
    for (Object* o : scratchObjects_) o->destroyed_ = true;
    pendingDestroy_.push_back(&object);
}

void Engine::collectSubtree(Object& object, std::vector<Object*>& out) {
    out.push_back(&object);
    for (Transform* c : object.transform().children()) collectSubtree(c->object(), out);
}

void Engine::flushDestruction() {
    while (!pendingDestroy_.empty()) {
        // Roots whose ancestor is also going are taken with that ancestor.
        std::vector<Object*> roots;
        roots.swap(pendingDestroy_);
        // A child destroyed before its parent in the same frame is queued as well as the parent.
        // Left in, it would be torn down twice and its components counted off twice.
        std::erase_if(roots, [](Object* o) { return o->parent() && o->parent()->destroyed_; });
        for (Object* root : roots) destroySubtreeNow(*root);
        // Hooks above may have destroyed more objects; loop until none is pending.
        auto drop = [](const std::unique_ptr<Object>& o) { return o->destroyed_; };
        std::erase_if(active_->objects_, drop);
        std::erase_if(persistent_.objects_, drop);
    }
    if (componentsNulled_) {
        // Closing the gaps shifts the later components, so the indices are written anew;
        // destroySubtreeNow() relies on them to blank the right slot.
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
        componentsNulled_ = false;
    }
}

void Engine::destroySubtreeNow(Object& root) {
    std::vector<Object*> subtree;
    collectSubtree(root, subtree);
    // A pass of its own: the objects are marked destroyed, so refreshEffective() calls onDisable
    // on what was effective, while the subtree's components are all still registered.
    for (Object* o : subtree) {
        for (auto& c : o->components_) c->refreshEffective();
    }
    for (Object* o : subtree) {
        events_->forget(*o);
        tweens_->killTarget(o);
        tweens_->killTarget(&o->transform());
        for (auto& c : o->components_) {
            tweens_->killTarget(c.get());
            components_[c->registryIndex_] = nullptr;
            componentsNulled_ = true;
            for (int h = 0; h < Component::kHookCount; ++h) {
                if (c->listedHooks_ & (1u << h)) removeFromHookList(h, *c);
            }
            --liveComponents_;
            // Blanked, not erased, because runStarts() and flushInstantiation() walk these queues
            // by index and skip null slots.
            std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(),
                         static_cast<Component*>(nullptr));
            std::replace(pendingInstantiate_.begin(), pendingInstantiate_.end(), c.get(),
                         static_cast<Component*>(nullptr));
        }
    }
    // A surviving parent would otherwise keep a child link to an object about to be freed.
    if (root.parent()) root.transform().setParent(nullptr);
}

void Engine::switchScene(const std::string& name) {
    const SceneBuilder* builder = scenes_.builder(name);
    // An unknown name leaves the current scene running.
    if (!builder) return;
    for (const auto& o : active_->objects_) {
        // Roots are enough, since destroyObject() marks everything below them. Persistent objects
        // live in another scene and stay.
        if (!o->parent()) destroyObject(*o);
    }
    flushDestruction();
#if defined(__GLIBC__)
    // What the last scene freed goes back to the system, not kept for the rest of the game.
    malloc_trim(0);
#endif
    if (renderer_) renderer_->onSceneUnloaded();
    // Replaced before the builder runs, because createObject() puts objects without a parent into
    // active_.
    active_ = std::make_unique<Scene>(*this, name);
    LOG_INFO("scene '%s' loaded", name.c_str());
    Batch batch(*this);
    (*builder)(*this, *active_);
}

void Engine::moveToScene(Object& object, Scene& scene) {
    if (object.scene_ == &scene) return;
    std::vector<Object*> subtree;
    collectSubtree(object, subtree);
    for (Object* o : subtree) {
        auto& from = o->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [o](const auto& p) { return p.get() == o; });
        if (it == from.end()) continue;
        // Just the owning pointer moves, so the object keeps its address and plain pointers to it
        // stay valid.
        scene.objects_.push_back(std::move(*it));
        from.erase(it);
        o->scene_ = &scene;
    }
}

void Engine::adoptIntoParentScene(Object& object) {
    if (Object* p = object.parent()) moveToScene(object, *p->scene_);
}

void Engine::makePersistent(Object& object) {
    // Detached first: still under its old parent, it would be collected and destroyed with that
    // parent's subtree.
    if (object.parent()) object.setParent(nullptr, true);
    moveToScene(object, persistent_);
}

void Engine::applicationPause(bool paused) {
    pauseListeners_->raise(paused);
}

void Engine::applicationFocus(bool focused) {
    focusListeners_->raise(focused);
}

ListenerToken Engine::addPauseListener(std::function<void(bool)> listener) {
    return ListenerToken(pauseListeners_, pauseListeners_->add(std::move(listener)));
}

ListenerToken Engine::addFocusListener(std::function<void(bool)> listener) {
    return ListenerToken(focusListeners_, focusListeners_->add(std::move(listener)));
}

size_t Engine::liveObjectCount() const {
    // Objects marked destroyed still count until flushDestruction() removes them.
    return active_->objects_.size() + persistent_.objects_.size();
}

}  // namespace platform
