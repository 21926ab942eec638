#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/ads/ScriptedAdNetwork.h"

namespace platform {
class Object;
}

namespace testing_support {

// A headless game for tests: a fresh temporary data folder, a fixed seed, a settable wall clock
// and a fixed frame time. With boot = true the root controller is started as the program does.
class TestGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // 2026-03-10 12:00:00 on the local wall clock.
    static constexpr int64_t kDefaultNow = 1773144000;

    explicit TestGame(bool boot = true, uint32_t seed = 1);
    // A game on an existing data folder (created when missing), as a program started again on
    // the same device; the folder is left in place afterwards.
    TestGame(std::filesystem::path dataFolder, bool boot, uint32_t seed = 1);
    // The scripted ad network's behaviour for videos asked for from now on.
    void setAds(platform::ScriptedAdNetwork::Behaviour behaviour) { ads_->setBehaviour(behaviour); }
    platform::ScriptedAdNetwork& ads() { return *ads_; }
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    platform::Engine& engine() { return *engine_; }
    platform::Clock& clock() { return clock_; }
    platform::Preferences& preferences() { return *preferences_; }
    const std::filesystem::path& dataFolder() const { return folder_; }

    void frames(int count);
    // Advances engine time and the wall clock together.
    void seconds(double s);
    // The object at a path of names ("Canvas/Panel/Play"), in the active or persistent scene.
    platform::Object* find(std::string_view path);
    template <class T>
    T* node(std::string_view path) {
        platform::Object* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Presses and releases the pointer at the centre of the object's screen rect; false when it
    // has no rect or is not found.
    bool tap(std::string_view path);
    // Presses at the object's centre, moves by (dx, dy) screen pixels in `steps` frames, releases.
    bool drag(std::string_view path, float dx, float dy, int steps = 10);

    // Starts the root controller now (for tests that set preferences first).
    void boot();

private:
    void step();

    void init(bool boot, uint32_t seed);

    std::filesystem::path folder_;
    bool ownsFolder_ = true;
    platform::Clock clock_;
    std::unique_ptr<platform::Preferences> preferences_;
    std::unique_ptr<platform::ScriptedAdNetwork> ads_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
