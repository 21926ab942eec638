#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/math/Vec2.h"

namespace platform {
class Engine;
class Object;
class Report;
}  // namespace platform

// `--autoplay tour`: a scripted play of the whole game through the window, as a new player
// would try it: the hub bot buys and merges, every button of the hub is pressed and what it
// opens is closed with the back key, the run is played, paused and resumed by back, lost and
// left through the finish screen and the run menu, and the hub's quit question ends the
// program. The window changes shape between the steps. A step that does not come about in
// time is logged as an error, which the windowed check fails on.
class Tour {
public:
    struct Hooks {
        std::function<void(int width, int height)> resize;
        std::function<void()> back;
        // At a point of the game's screen, in its pixels: a press (0), a move while pressed (1)
        // or the release (2).
        std::function<void(platform::Vec2 at, int kind)> pointer;
    };

    Tour(platform::Engine& engine, Hooks hooks);

    // One step of the script; call after every frame.
    void afterFrame();
    bool done() const { return step_ == Step::Done; }
    void addTo(platform::Report& report) const;

private:
    enum class Step {
        HubPlay,
        HubButtons,
        HubQuitAsked,
        ToRun,
        RunMenu,
        RunGame,
        RunPaused,
        RunSteerOff,
        RunLose,
        RunFinish,
        RunBackToMenu,
        BackToHub,
        Quit,
        Done,
    };

    void next(Step step);
    bool waited(int frames) const { return stepFrames_ >= frames; }
    void nextShape();
    // Presses and releases the pointer over an object's rect (two frames); false when it has none.
    bool tap(platform::Object* target);
    platform::Object* nextHubButton();
    // Shown popups (banners aside) or the ad network's overlay: what back should close.
    bool somethingOpen() const;
    // Not on the hub's own screen: a popup, or a screen of its own (store, skins) over it.
    bool sideMenuOpen() const;
    bool awayFromHub() const;
    void fail(const char* what);
    // The run bot lets go of the ball, so that the run ends and nothing presses PLAY again.
    void releaseRunBot();
    std::string sceneName() const;

    platform::Engine& engine_;
    Hooks hooks_;
    Step step_ = Step::HubPlay;
    int stepFrames_ = 0;
    int totalFrames_ = 0;
    int shape_ = 0;
    // Hub buttons: the one being tried, and those tried.
    std::set<std::string> tried_;
    std::string current_;
    int phase_ = 0;
    int backs_ = 0;
    int shareFirst_ = 0, shareEvery_ = 1;
    platform::Vec2 steerFrom_{};  // which hub buttons this play presses
    platform::Object* releaseOn_ = nullptr;
    platform::Vec2 releaseAt_{};
    // What the report shows.
    int buttonsPressed_ = 0;
    int popupsClosed_ = 0;
    int backPresses_ = 0;
    int resizes_ = 0;
    bool runFinished_ = false;
    bool failed_ = false;
};
