/*
 * Plays a fixed script through the whole game and fails if a screen does not answer as expected.
 * afterFrame is a state machine: step_ names the stage, phase_ the position within it, and
 * stepFrames_ the frames since the last restart of the count. The path leads from the hub and its
 * buttons to the run, its pause, loss and finish, then back to the hub and out through QUIT. Input
 * goes through the hooks, so the same script works on a real window or straight on the engine. A
 * missed expectation goes through fail(), which ends the tour and the game.
 */
#include "app/Tour.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "application/Controller.h"
#include "application/notifications/Notification.h"
#include "framework/entities/Button.h"
#include "framework/popups/Popup.h"
#include "hub/DisplayMore.h"
#include "hub/HubBot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Report.h"
#include "platform/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/RunBot.h"

namespace {

using Root = Kestrow::Application::Controller;

// Window shapes the tour goes through: portrait, landscape, square, tall, and back.
constexpr struct { int w, h; } kShapes[] = {{360, 640}, {640, 360}, {480, 480}, {300, 700}, {540, 960}};

// Waits and limits are counted in frames, not seconds. At the headless 1/60 s per frame, 900
// frames are 15 s and 3000 are 50 s.
constexpr int kHubBotFrames = 120;
constexpr int kAfterTapFrames = 24;
constexpr int kAfterBackFrames = 15;
constexpr int kBacksPerButton = 4;
constexpr int kButtonsPerShape = 4;
constexpr int kSceneLoadFrames = 900;
constexpr int kPlayFrames = 60;
constexpr int kLoseFrames = 3000;
constexpr int kSteerFrames = 30;
constexpr int kScreenFrames = 50;
constexpr int kMenuSettleFrames = 90;  // the run menu's panels come in for 0.8 s
// Buttons of the hub that leave it; PLAY is pressed on its own later.
constexpr const char* kLeavesHub[] = {"Play", "Endless"};

// Without a root controller the state is NONE, so a step that waits for another state keeps
// waiting until its limit instead of crashing.
Root::State rootState() {
    return Root::instance ? Root::instance->state : Root::State::NONE;
}

// Accepts null, so the result of find() can be passed straight in.
bool shown(platform::Object* o) {
    return o && o->activeInHierarchy() && !o->isDestroyed();
}

// Shown, interactable buttons of a subtree, popups left out.
void buttonsOf(platform::Object& o, std::vector<platform::Object*>& out) {
    // A hidden object or a popup ends the search of its whole branch. A button does not: its
    // children are searched too.
    if (!shown(&o)) return;
    if (o.getComponent<Kestrow::Popups::Popup>()) return;
    if (auto* b = o.getComponent<Kestrow::Entities::Button>(); b && b->IsInteractable()) out.push_back(&o);
    for (platform::Transform* c : o.transform().children()) buttonsOf(c->object(), out);
}

}  // namespace

// Fills in just the hooks the caller left empty. The default resize and pointer hooks capture
// this, so the Tour must stay at one address while it is in use.
Tour::Tour(platform::Engine& engine, Hooks hooks) : engine_(engine), hooks_(std::move(hooks)) {
    // Headless: the same script straight through the engine.
    if (!hooks_.resize) hooks_.resize = [this](int w, int h) { engine_.setDisplaySize(w, h); };
    if (!hooks_.back)
        hooks_.back = [] {
            if (Root::instance) Root::instance->Back();
        };
    // The kinds are 0 for press, 1 for move and 2 for release, always with pointer 0.
    if (!hooks_.pointer)
        hooks_.pointer = [this](platform::Vec2 at, int kind) {
            if (kind == 0)
                engine_.events().pointerDown(0, at);
            else if (kind == 1)
                engine_.events().pointerMove(0, at);
            else
                engine_.events().pointerUp(0, at);
        };
    // ROLLMERGE_TOUR_BUTTONS=K/N presses only every N-th hub button from the K-th, so that
    // plays in several languages share the buttons between them.
    if (const char* share = std::getenv("ROLLMERGE_TOUR_BUTTONS")) {
        if (std::sscanf(share, "%d/%d", &shareFirst_, &shareEvery_) != 2 || shareEvery_ < 1 ||
            shareFirst_ < 0) {
            LOG_WARN("ROLLMERGE_TOUR_BUTTONS='%s' is not K/N: every hub button is pressed", share);
            // Both are reset because sscanf may have stored the first number before it failed on
            // the second, as with "2/x".
            shareFirst_ = 0;
            shareEvery_ = 1;
        }
    }
    LOG_INFO("tour: starting");
}

std::string Tour::sceneName() const {
    return engine_.activeScene().name();
}

// Clears the counters that steps share. A step can therefore count on phase 0, no backs and, in
// its first afterFrame, a stepFrames_ of 1.
void Tour::next(Step step) {
    LOG_DEBUG("tour: step %d after %d frames", static_cast<int>(step), totalFrames_);
    step_ = step;
    stepFrames_ = 0;
    phase_ = 0;
    backs_ = 0;
}

void Tour::nextShape() {
    // Goes round the list: after 540x960 comes 360x640 again.
    shape_ = (shape_ + 1) % static_cast<int>(std::size(kShapes));
    hooks_.resize(kShapes[shape_].w, kShapes[shape_].h);
    ++resizes_;
    LOG_INFO("tour: window %dx%d", kShapes[shape_].w, kShapes[shape_].h);
}

// Presses the centre of the target and leaves the release to the next afterFrame, so that the game
// sees the button held for a frame. Returns false, with nothing pressed, if the target is missing,
// hidden or has no RectTransform.
bool Tour::tap(platform::Object* target) {
    auto* rt = shown(target) ? target->getComponent<platform::RectTransform>() : nullptr;
    if (!rt) return false;
    releaseAt_ = rt->screenRect().center();
    releaseOn_ = target;
    hooks_.pointer(releaseAt_, 0);
    return true;
}

// True while something is up that Back is expected to close: an ad overlay, found by its name, or
// a shown popup with states.create set. Notifications are popups too, but they do not count.
bool Tour::somethingOpen() const {
    if (engine_.find("AdVideoOverlay") || engine_.find("AdRatingDialog")) return true;
    for (const auto& o : engine_.activeScene().objects()) {
        if (!shown(o.get())) continue;
        auto* p = o->getComponent<Kestrow::Popups::Popup>();
        if (p && p->states.create && !dynamic_cast<Kestrow::Application::Popups::Notification*>(p))
            return true;
    }
    return false;
}

// The side menu takes Back first, as a popup does.
bool Tour::sideMenuOpen() const {
    platform::Object* o = engine_.find("Canvas/Merged/DisplayMore");
    auto* menu = o ? o->getComponent<Kestrow::Application::DisplayMore>() : nullptr;
    return menu && menu->isShow;
}

// The hub is clear only if nothing covers it, the root is in MERGED and the hub's own object is
// shown.
bool Tour::awayFromHub() const {
    return somethingOpen() || sideMenuOpen() || rootState() != Root::State::MERGED ||
           !shown(engine_.find("Canvas/Merged"));
}

// Searches the hub afresh on each call, since a press may have added or removed buttons. Paths in
// tried_ are passed over, so a button is chosen once at most; null means that none is left.
platform::Object* Tour::nextHubButton() {
    platform::Object* merged = engine_.find("Canvas/Merged");
    if (!merged) return nullptr;
    std::vector<platform::Object*> buttons;
    buttonsOf(*merged, buttons);
    for (platform::Object* b : buttons) {
        bool leaves = false;
        for (const char* name : kLeavesHub) leaves = leaves || b->name() == name;
        const std::string path = b->path();
        if (leaves || tried_.count(path)) continue;
        tried_.insert(path);
        // Skipped buttons enter tried_ as well, so its size numbers the buttons from 0 in the
        // order they are met. With 1/3, numbers 1, 4 and 7 are pressed; with 0/1, all of them.
        if (static_cast<int>(tried_.size() - 1) % shareEvery_ != shareFirst_ % shareEvery_) continue;
        current_ = path;
        return b;
    }
    return nullptr;
}

// Disables the bot without removing it; does nothing if the run's object or the bot is not there.
void Tour::releaseRunBot() {
    if (auto* o = engine_.find("SlopeController"))
        if (auto* bot = o->getComponent<Kestrow::Application::RunBot>()) bot->setEnabled(false);
}

void Tour::fail(const char* what) {
    // Logged before next(), which overwrites the step and its frame count.
    LOG_ERROR("tour: %s (step %d, after %d frames in it, scene '%s', state %d)", what,
              static_cast<int>(step_), stepFrames_, sceneName().c_str(), static_cast<int>(rootState()));
    failed_ = true;
    next(Step::Done);
    engine_.requestQuit();
}

void Tour::afterFrame() {
    ++totalFrames_;
    ++stepFrames_;
    // Finishes a tap from the frame before and skips the script for this frame, though the frame
    // is still counted. releaseOn_ serves only as a flag here, so it does not matter if the press
    // has already destroyed the target.
    if (releaseOn_) {
        hooks_.pointer(releaseAt_, 2);
        releaseOn_ = nullptr;
        return;
    }
    switch (step_) {
        case Step::HubPlay:
            if (sceneName() != "Menu" || rootState() != Root::State::MERGED) {
                if (waited(kSceneLoadFrames)) fail("the hub did not open");
                return;
            }
            if (phase_ == 0) {
                if (!Kestrow::Application::AttachHubBot(engine_)) return fail("no hub bot");
                phase_ = 1;
                // The count restarts so that time spent loading the hub is not taken from the
                // bot's 120 frames.
                stepFrames_ = 0;
            } else if (waited(kHubBotFrames)) {
                if (auto* bot =
                        engine_.find("MergedController")->getComponent<Kestrow::Application::HubBot>()) {
                    auto stats = bot->GetStats();
                    LOG_INFO("tour: hub bot bought %d and merged %d", stats.buys, stats.merges);
                    // From here on the tour presses the buttons itself, and a bot still at work
                    // would interfere.
                    bot->setEnabled(false);
                }
                next(Step::HubButtons);
            }
            return;
        case Step::HubButtons:
            // Phase 0 picks and presses a button, phase 1 gives its effect time to show, and phase
            // 2 presses Back until the hub is clear, then returns to 0.
            if (phase_ == 0) {
                // The bot may have left a popup open: close it first.
                if (awayFromHub()) {
                    phase_ = 2;
                    return;
                }
                platform::Object* b = nextHubButton();
                if (!b) return next(Step::HubQuitAsked);
                // A new shape comes before the 5th press, the 9th and so on. It is set before the
                // tap, which reads the button's position afterwards.
                if (buttonsPressed_ > 0 && buttonsPressed_ % kButtonsPerShape == 0) nextShape();
                LOG_INFO("tour: pressing %s (frame %d)", current_.c_str(), totalFrames_);
                tap(b);
                ++buttonsPressed_;
                phase_ = 1;
                stepFrames_ = 0;
            } else if (phase_ == 1) {
                if (waited(kAfterTapFrames)) phase_ = 2;
            } else if (stepFrames_ >= kAfterBackFrames || backs_ == 0) {
                if (!awayFromHub()) {
                    // Counts buttons whose effect needed Back, not single popups: two Backs for
                    // one button still add 1.
                    if (backs_ > 0) ++popupsClosed_;
                    phase_ = 0;
                    backs_ = 0;
                } else if (backs_ < kBacksPerButton) {
                    hooks_.back();
                    ++backPresses_;
                    ++backs_;
                    stepFrames_ = 0;
                } else {
                    return fail("back does not close what a hub button opened");
                }
            }
            return;
        case Step::HubQuitAsked:
            // The first Back must bring up the quit question, and the second must close it without
            // ending the game.
            if (phase_ == 0) {
                hooks_.back();
                ++backPresses_;
                phase_ = 1;
                stepFrames_ = 0;
            } else if (phase_ == 1 && waited(kAfterTapFrames)) {
                if (!shown(engine_.find("Canvas/QuitPopup")))
                    return fail("back on the hub did not ask to quit");
                hooks_.back();
                ++backPresses_;
                phase_ = 2;
                stepFrames_ = 0;
            } else if (phase_ == 2 && waited(kAfterTapFrames)) {
                if (shown(engine_.find("Canvas/QuitPopup")) || engine_.quitRequested())
                    return fail("back on the quit question did not answer 'stay'");
                next(Step::ToRun);
            }
            return;
        case Step::ToRun:
            if (phase_ == 0) {
                // Phase 0 presses PLAY once. The limit below runs from the start of the step, as
                // the count is not restarted.
                if (!tap(engine_.find("Canvas/Merged/Play"))) return fail("no PLAY button in the hub");
                phase_ = 1;
            } else if (sceneName() == "Application") {
                next(Step::RunMenu);
            } else if (waited(kSceneLoadFrames)) {
                fail("PLAY did not start the run");
            }
            return;
        case Step::RunMenu:
            if (rootState() != Root::State::MENU) {
                if (waited(kSceneLoadFrames)) fail("the run menu did not show");
                return;
            }
            if (phase_ == 0 && waited(kMenuSettleFrames)) {
                nextShape();
                // The settings screen of the run menu, closed by back.
                if (tap(engine_.find("Canvas/Menu/More"))) ++buttonsPressed_;
                phase_ = 1;
                stepFrames_ = 0;
            } else if (phase_ == 1 && waited(kAfterTapFrames)) {
                hooks_.back();
                ++backPresses_;
                phase_ = 2;
                stepFrames_ = 0;
            } else if (phase_ == 2 && waited(kAfterTapFrames)) {
                if (sceneName() != "Application" || rootState() != Root::State::MENU)
                    return fail("back on the run's settings left the run menu");
                // Back waits while the screen is still coming in: press again.
                if (shown(engine_.find("Canvas/More"))) {
                    // The first Back is not in backs_, so up to four more are pressed before the
                    // tour gives up.
                    if (++backs_ > kBacksPerButton) return fail("back does not close the run's settings");
                    hooks_.back();
                    ++backPresses_;
                    stepFrames_ = 0;
                    return;
                }
                if (!Kestrow::Application::AttachRunBot(engine_)) return fail("no run bot");
                next(Step::RunGame);
            }
            return;
        case Step::RunGame:
            if (rootState() != Root::State::GAME) {
                if (waited(kSceneLoadFrames)) fail("the run bot did not start the game");
                return;
            }
            if (phase_ == 0) {
                // Restarts the count when play begins, so that the wait for the run bot is not
                // part of the 50 frames of play.
                phase_ = 1;
                stepFrames_ = 0;
            } else if (waited(kScreenFrames)) {
                // The resize and Back fall in the same frame, so the pause popup has to open in a
                // window that has just changed shape.
                nextShape();
                hooks_.back();
                ++backPresses_;
                next(Step::RunPaused);
            }
            return;
        case Step::RunPaused:
            if (phase_ == 0 && waited(kAfterTapFrames)) {
                if (!shown(engine_.find("Canvas/Game/PausePopup")))
                    return fail("back in the game did not pause it");
                hooks_.back();
                ++backPresses_;
                phase_ = 1;
                stepFrames_ = 0;
            } else if (phase_ == 1 && waited(kAfterTapFrames)) {
                if (shown(engine_.find("Canvas/Game/PausePopup")))
                    return fail("back on the pause popup did not resume the game");
                // On a slow machine the resumed ball may already have fallen: that run is lost.
                const Root::State s = rootState();
                // Counts as a resumed game that is already over, not as a failure. Steering is
                // skipped, and the bot is turned off so that it does not act on the screens that
                // follow.
                if (s == Root::State::LOSE || s == Root::State::REVIVE || s == Root::State::FINISH) {
                    releaseRunBot();
                    return next(Step::RunLose);
                }
                if (s != Root::State::GAME) return fail("back on the pause popup did not resume the game");
                phase_ = 2;
                stepFrames_ = 0;
            } else if (phase_ == 2 && waited(kPlayFrames)) {
                // The bot lets go, and a finger steers the ball off the side of the track.
                releaseRunBot();
                next(Step::RunSteerOff);
            }
            return;
        case Step::RunSteerOff: {
            const float w = static_cast<float>(engine_.screenWidth());
            const float h = static_cast<float>(engine_.screenHeight());
            // Holds for one frame only, as next() zeroed the count. The finger goes down at
            // mid-width, 70% of the height.
            if (stepFrames_ == 1) {
                steerFrom_ = {w * 0.5f, h * 0.7f};
                hooks_.pointer(steerFrom_, 0);
            } else if (stepFrames_ <= kSteerFrames) {
                // Moves evenly to the right edge by frame 30. In a window 540 wide it starts at
                // 270, is at 402.3 in frame 15 and at 534.6 in frame 30; the release follows in
                // frame 31.
                const float t = static_cast<float>(stepFrames_) / kSteerFrames;
                hooks_.pointer({steerFrom_.x + (w * 0.49f) * t, steerFrom_.y}, 1);
            } else {
                hooks_.pointer({w * 0.99f, steerFrom_.y}, 2);
                next(Step::RunLose);
            }
            return;
        }
        case Step::RunLose:
            // The order matters: a scene change or the finish screen ends the step before an open
            // popup can draw another Back.
            if (sceneName() == "Menu") return next(Step::BackToHub);  // a win can lead home
            if (rootState() == Root::State::FINISH) return next(Step::RunFinish);
            if (somethingOpen() || rootState() == Root::State::REVIVE) {
                // The revive offer (declined by back once it can be) and what a win brings.
                if (waited(kAfterBackFrames)) {
                    hooks_.back();
                    ++backPresses_;
                    // This also restarts the 3000-frame limit below, which therefore runs from the
                    // last Back.
                    stepFrames_ = 0;
                }
                return;
            }
            if (waited(kLoseFrames)) fail("the run did not end");
            return;
        case Step::RunFinish:
            // Set nowhere else, so a run that leads straight home leaves it unset and the report
            // shows it.
            runFinished_ = true;
            if (waited(kScreenFrames)) {
                hooks_.back();
                ++backPresses_;
                next(Step::RunBackToMenu);
            }
            return;
        case Step::RunBackToMenu:
            if (sceneName() == "Menu") return next(Step::BackToHub);
            if (rootState() != Root::State::MENU) {
                if (waited(kSceneLoadFrames)) fail("back on the finish screen did not reach the run menu");
                return;
            }
            // Back is pressed once, after the menu has had time to settle. The scene test above
            // then notices the way home.
            if (phase_ == 0 && waited(kScreenFrames)) {
                hooks_.back();
                ++backPresses_;
                phase_ = 1;
            }
            return;
        case Step::BackToHub:
            if (sceneName() != "Menu" || rootState() != Root::State::MERGED) {
                if (waited(kSceneLoadFrames)) fail("back on the run menu did not reach the hub");
                return;
            }
            if (phase_ == 0) {
                // Starts the settling time when the hub is back, not when the step began.
                phase_ = 1;
                stepFrames_ = 0;
            } else if (phase_ == 1 && waited(kScreenFrames)) {
                if (somethingOpen()) {  // what the hub shows on return (offline earnings)
                    hooks_.back();
                    ++backPresses_;
                    // Phase 1 waits its 50 frames again, so several popups in a row are closed one
                    // at a time.
                    stepFrames_ = 0;
                    return;
                }
                nextShape();
                hooks_.back();
                ++backPresses_;
                phase_ = 2;
                stepFrames_ = 0;
            } else if (phase_ == 2 && waited(kAfterTapFrames)) {
                // This time the question is answered with QUIT. The tap is released on the next
                // frame, already in the Quit step.
                if (!tap(engine_.find("Canvas/QuitPopup/Root/Quit")))
                    return fail("back on the hub did not ask to quit");
                next(Step::Quit);
            }
            return;
        case Step::Quit:
            if (engine_.quitRequested()) {
                LOG_INFO("tour: done in %d frames", totalFrames_);
                next(Step::Done);
            } else if (waited(kSceneLoadFrames)) {
                fail("QUIT did not end the game");
            }
            return;
        case Step::Done:
            return;
    }
}

void Tour::addTo(platform::Report& report) const {
    // A failed tour ends in Done as well, so failed_ has to be ruled out.
    report.set("tour.done", done() && !failed_);
    report.set("tour.frames", static_cast<int64_t>(totalFrames_));
    report.set("tour.buttons", static_cast<int64_t>(buttonsPressed_));
    report.set("tour.popupsClosed", static_cast<int64_t>(popupsClosed_));
    report.set("tour.backPresses", static_cast<int64_t>(backPresses_));
    report.set("tour.resizes", static_cast<int64_t>(resizes_));
    report.set("tour.runFinished", runFinished_);
}
