/*
 * Runs the game headless for a test by installing its own clock, preferences and scripted ad
 * network behind the process-wide service pointers, then creating an engine that moves only when
 * the test asks. Both constructors go through init(), and frames(), seconds(), tap() and drag()
 * all advance through step(). Since the services are global, two live instances would share them,
 * and the last one built would own the pointers.
 */
#include "support/TestGame.h"

#include <unistd.h>
#include <atomic>

#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "framework/Math.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "rewards/RewardsInstaller.h"

namespace testing_support {

namespace {
std::filesystem::path makeFolder() {
    static std::atomic<int> counter{0};
    auto path = std::filesystem::temp_directory_path() /
                ("rollmerge-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that ended early may have left a folder of this name with
    // old data in it.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}
}  // namespace

TestGame::TestGame(bool boot, uint32_t seed) : folder_(makeFolder()) {
    init(boot, seed);
}

TestGame::TestGame(std::filesystem::path dataFolder, bool boot, uint32_t seed)
    : folder_(std::move(dataFolder)), ownsFolder_(false) {
    std::filesystem::create_directories(folder_);
    init(boot, seed);
}

void TestGame::init(bool boot, uint32_t seed) {
    clock_.setLocalNow(kDefaultNow);
    preferences_ = std::make_unique<platform::Preferences>((folder_ / "prefs.sqlite").string());
    platform::services().preferences = preferences_.get();
    platform::services().clock = &clock_;
    Kestrow::Math::SetSeed(seed);
    Kestrow::Audio::Sound::Load();
    Kestrow::Audio::Music::Load();
    Kestrow::Vibration::Load();
    Kestrow::Application::Controller::ResetForTests();
    ads_ = std::make_unique<platform::ScriptedAdNetwork>();
    platform::adServices().network = ads_.get();
    Kestrow::Application::AdsInstaller::Install();
    Kestrow::Application::RewardsInstaller::Install();
    engine_ = std::make_unique<platform::Engine>();
    platform::BulletPhysics::install(*engine_);
    if (boot) this->boot();
}

void TestGame::boot() {
    // The folder goes into the settings before Instance() is called, so that startup already sees
    // this game's data path.
    Kestrow::Application::Controller::settings().dataFolder = folder_.string();
    Kestrow::Application::Controller::Instance();
}

TestGame::~TestGame() {
    // The controller goes first, while the engine, ads and preferences it may use still exist.
    Kestrow::Application::Controller::ResetForTests();
    engine_.reset();
    // The comparison leaves the pointer alone when another game has since installed its own
    // network.
    if (platform::adServices().network == ads_.get()) platform::adServices().network = nullptr;
    ads_.reset();
    if (platform::services().preferences == preferences_.get()) platform::services().preferences = nullptr;
    if (platform::services().clock == &clock_) platform::services().clock = nullptr;
    preferences_.reset();
    if (!ownsFolder_) return;
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void TestGame::step() {
    // The scripted ad network answers from its own thread; waiting for it keeps tests in lockstep.
    ads_->waitIdle();
    engine_->frame(kFrame);
}

void TestGame::frames(int count) {
    for (int i = 0; i < count; ++i) step();
}

void TestGame::seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 0.99 s is 59.4 frames and runs 59.
    int count = static_cast<int>(s / kFrame + 0.5);
    for (int i = 0; i < count; ++i) {
        step();
        // The wall clock moves in whole seconds as the frames add up.
        int64_t target = kDefaultNow + static_cast<int64_t>(engine_->time().unscaledTime);
        // The clock only moves forward here, so a later time set by the test holds until engine
        // time catches up.
        if (clock_.localNow() < target) clock_.setLocalNow(target);
    }
}

platform::Object* TestGame::find(std::string_view path) {
    return engine_->find(path);
}

bool TestGame::tap(std::string_view path) {
    // With no offset drag() sends no move events, and the tap spans three frames.
    return drag(path, 0, 0, 1);
}

bool TestGame::drag(std::string_view path, float dx, float dy, int steps) {
    platform::Object* o = find(path);
    auto* rt = o ? o->getComponent<platform::RectTransform>() : nullptr;
    if (!rt) return false;
    platform::Vec2 start = rt->screenRect().center();
    platform::EventSystem& events = engine_->events();
    events.pointerDown(0, start);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        // For dx = 30 and 10 steps the moves land at 3, 6 and so on up to 30, where the release
        // follows.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        if (dx != 0 || dy != 0) events.pointerMove(0, {start.x + dx * t, start.y + dy * t});
        frames(1);
    }
    events.pointerUp(0, {start.x + dx, start.y + dy});
    frames(1);
    return true;
}

}  // namespace testing_support
