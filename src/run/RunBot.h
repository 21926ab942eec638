#pragma once

#include "platform/Component.h"

namespace platform {
class Engine;
}

namespace Kestrow::Application {

class SlopeController;

// Plays the run: presses play on the menu, steers the ball with the finger toward the piece of
// track ahead (reading the laid pieces, never touching the physics) and lets the finish screen
// start the next game.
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
    float lookAhead = 14.0f;  // track units in front of the ball
    int menuWaitFrames = 30;

    void onUpdate() override;
    Stats GetStats() const;

    // The x the ball should be at to stay on the piece under z (NaN when none is known).
    float TargetX(float z) const;

private:
    void Steer();
    int menuFrames_ = 0;
    bool pressed_ = false;
    float pressX_ = 0, pressBallX_ = 0;
    int bestScore_ = 0, lastScore_ = 0;
};

// Finds the run scene's controller and attaches a bot to it; null when the scene is not loaded.
RunBot* AttachRunBot(platform::Engine& engine);

}  // namespace Kestrow::Application
