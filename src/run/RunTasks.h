#pragma once

namespace Kestrow::Application {

// What the run reports to the daily tasks and the current mission: gems, jumps and boosts from
// the ball, games started and finished from the environment. Forwards to the root's task logic
// (Controller::taskBiz), which counts gems, jumps and boosts only while the root is in GAME.
class RunTasks {
public:
    virtual ~RunTasks() = default;
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnCurrency(int value);
    virtual void OnJump(int value);
    virtual void OnBoost(int value);
};

}  // namespace Kestrow::Application
