#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineSystems.h"
#include "platform/FrameTime.h"
#include "platform/ListenerToken.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace platform {

class TweenEngine;
class Resources;
class TextResources;
class EventSystem;

// A prefab builds a fresh object tree under `parent` (may be null) and returns its root.
using Prefab = std::function<Object*(Engine&, Object* parent)>;

// The frame loop and the owner of scenes, objects and the core services.
// Order of a frame: input and UI dispatch, fixed physics steps (hooks, then the step with its
// contact callbacks), start hooks, frame hooks in creation order, tweens, late hooks, deferred
// destruction and the scene switch, rendering, audio.
class Engine {
public:
    struct Config {
        int screenWidth = 1080;
        int screenHeight = 1920;
        std::string resourceRoot;  // data/ folder; empty = TextResources::defaultRoot()
        int maxFixedStepsPerFrame = 5;
    };

    explicit Engine(Config config);
    Engine() : Engine(Config{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for the framework's static helpers. Null when none exists.
    static Engine* current();

    // Objects. A new object goes into the scene of its parent, else into the active scene.
    Object* createObject(std::string name, Object* parent = nullptr);
    Object* instantiate(const Prefab& prefab, Object* parent = nullptr);
    // While a batch is open, onInstantiate of new components waits until the batch closes, so a
    // builder can finish the whole tree (and set fields) first.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    struct Batch {
        explicit Batch(Engine& e) : engine(e) { e.beginBatch(); }
        ~Batch() { engine.endBatch(); }
        Engine& engine;
    };

    // Scenes.
    SceneManager& scenes() { return scenes_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    // Finds a root object (or a path below it) in the active scene, then in the persistent one.
    Object* find(std::string_view path) const;

    // Frames.
    void frame(float unscaledDeltaTime);
    void runFrames(int count, float deltaTime);
    const FrameTime& time() const { return time_; }
    FrameTime& mutableTime() { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale; }
    // Frames run but are not drawn until `ready` holds at the start of a frame, or for at most
    // `limitSeconds` of frame time: a game that shows its screens a moment after its scene
    // starts is never drawn without them.
    void holdDrawingUntil(std::function<bool()> ready, double limitSeconds);
    // True while a hold lasts and the game is still not ready.
    bool drawingHeld() const { return drawGate_ && !drawGate_(); }

    // The screen the game sees, in pixels. With a shape range set, a window of another shape
    // shows this screen centred inside it (the display), with bars on two sides.
    int screenWidth() const { return config_.screenWidth; }
    int screenHeight() const { return config_.screenHeight; }
    // Sets the screen and the display to the same size (no bars).
    void setScreenSize(int width, int height);
    // The whole drawable is `width` x `height`: the screen is the largest centred rectangle in it
    // whose width / height lies within the shape range.
    void setDisplaySize(int width, int height);
    // Width / height range of the screen; 0 leaves that side open.
    void setScreenShapeRange(float minAspect, float maxAspect);
    int displayWidth() const { return displayWidth_; }
    int displayHeight() const { return displayHeight_; }
    // Top-left corner of the screen inside the display, in display pixels (top-down).
    int screenLeft() const { return screenLeft_; }
    int screenTop() const { return screenTop_; }

    // Services.
    TweenEngine& tweens() { return *tweens_; }
    Resources& resources() { return *resources_; }
    TextResources& text() { return *text_; }
    EventSystem& events() { return *events_; }

    void setPhysics(std::unique_ptr<PhysicsSystem> physics);
    void setRenderer(std::unique_ptr<RenderSystem> renderer);
    void setAudio(std::unique_ptr<AudioSystem> audio);
    PhysicsSystem* physics() const { return physics_.get(); }
    RenderSystem* renderer() const { return renderer_.get(); }
    AudioSystem* audio() const { return audio_.get(); }

    // Called when the application goes to the background or returns, and for focus.
    void applicationPause(bool paused);
    void applicationFocus(bool focused);
    // A listener stays until its token is destroyed or reset.
    [[nodiscard]] ListenerToken addPauseListener(std::function<void(bool paused)> listener);
    [[nodiscard]] ListenerToken addFocusListener(std::function<void(bool focused)> listener);
    size_t pauseListenerCount() const { return pauseListeners_->size(); }
    size_t focusListenerCount() const { return focusListeners_->size(); }

    // The game asks to end (the window closes after this frame; a headless run stops).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Counters for reports and tests.
    size_t liveObjectCount() const;
    size_t liveComponentCount() const { return liveComponents_; }

private:
    friend class Object;
    friend class Component;

    void registerComponent(Component& component);
    // Calls one frame hook on the components of its list, as the list stands when each is reached.
    void runHook(int hook);
    // Puts a component into the hook lists it belongs in now, or takes it out.
    void updateHookLists(Component& component);
    void insertIntoHookList(int hook, Component& component);
    void removeFromHookList(int hook, Component& component);
    void queueStart(Component& component);
    void destroyObject(Object& object);
    void makePersistent(Object& object);
    void flushInstantiation();
    void runStarts();
    // True once the hold on drawing ends (the game is ready, or the hold ran out).
    bool openDrawGate();
    void flushDestruction();
    void switchScene(const std::string& name);
    void destroySubtreeNow(Object& object);
    void collectSubtree(Object& object, std::vector<Object*>& out);
    void moveToScene(Object& object, Scene& scene);
    void adoptIntoParentScene(Object& object);

    Config config_;
    FrameTime time_;
    std::function<bool()> drawGate_;
    double drawGateUntil_ = 0.0;  // unscaled frame time
    float fixedAccumulator_ = 0.0f;

    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<TextResources> text_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<RenderSystem> renderer_;
    std::unique_ptr<AudioSystem> audio_;

    SceneManager scenes_;
    Scene persistent_;
    std::unique_ptr<Scene> active_;

    // Every live component in creation order; destroyed ones are nulled and compacted at the
    // end of the frame so that the frame loops can run by index while hooks add components.
    std::vector<Component*> components_;
    // Per frame hook, the components it runs on: effective, started, and not known to have an
    // empty hook, in creation order. Kept as components change, so a frame visits no pooled or
    // idle component; `cursor` follows a running pass through insertions and removals.
    struct HookEntry {
        uint64_t serial;
        Component* component;
    };
    struct HookList {
        std::vector<HookEntry> entries;
        size_t cursor = 0;
        bool running = false;
    };
    HookList hookLists_[Component::kHookCount];
    uint64_t nextSerial_ = 0;
    std::vector<Component*> pendingInstantiate_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Object*> scratchObjects_;
    size_t liveComponents_ = 0;
    bool componentsNulled_ = false;
    int batchDepth_ = 0;
    bool flushingInstantiation_ = false;
    bool runningStarts_ = false;

    std::shared_ptr<ListenerList> pauseListeners_ = std::make_shared<ListenerList>();
    std::shared_ptr<ListenerList> focusListeners_ = std::make_shared<ListenerList>();
    bool quitRequested_ = false;
    int displayWidth_ = 1080, displayHeight_ = 1920;
    int screenLeft_ = 0, screenTop_ = 0;
    float minAspect_ = 0.0f, maxAspect_ = 0.0f;
};

}  // namespace platform
