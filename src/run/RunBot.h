#pragma once

#include "platform/Component.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace Kestrow::Application {

class SlopeController;

// Plays the run: presses play on the menu, steers the ball with the finger toward the piece of
// track ahead (reading the laid pieces, never touching the physics), takes the revive offer and
// presses the finish screen's restart (the plain screens without buttons go on by themselves).
class RunBot : public platform::Component {
public:
    struct Stats {
        int games = 0;
        int wins = 0;
        int deaths = 0;
        int gems = 0;
        int wonLevel = 0;   // highest normal level won
        int level = 1;      // level now
        int bestScore = 0;  // best score of this session
        int lastScore = 0;
    };

    SlopeController* controller = nullptr;
    float lookAhead = 6.0f;  // track units in front of the ball
    int menuWaitFrames = 30;
    int buttonWaitFrames = 90;  // on the revive and finish screens, before the tap
    bool endless = false;       // picks the ENDLESS game on the menu before pressing play

    void onUpdate() override;
    Stats GetStats() const;

    // The x the ball should be at to stay on the piece under z (NaN when none is known).
    float TargetX(float z) const;
    // As TargetX; also names the pool of the piece (for logs).
    float PieceAt(float z, const char** kind) const;

private:
    void Steer();
    // Taps the button's centre (down now, up on the next frame); false when it is not shown.
    bool Tap(platform::Object* button);
    void PressScreenButton();
    int menuFrames_ = 0;
    int screenFrames_ = 0;
    int lastState_ = 0;
    platform::Object* tapping_ = nullptr;
    bool pressed_ = false;
    float pressX_ = 0, pressBallX_ = 0, lastMoveX_ = 0;
    int bestScore_ = 0, lastScore_ = 0;
};

// Finds the run scene's controller and attaches a bot to it; null when the scene is not loaded.
// The environment variable ROLLMERGE_RUN_BOT_GAME=endless makes it play ENDLESS games.
RunBot* AttachRunBot(platform::Engine& engine);

}  // namespace Kestrow::Application
