#pragma once

namespace Kestrow::Application {

// What the run reports to the daily tasks and the current mission. The daily tasks plug in
// through this; until then nothing is counted here.
class RunTasks {
public:
    virtual ~RunTasks() = default;
    virtual void OnGame() {}
    virtual void OnFinish() {}
    virtual void OnCurrency(int) {}
    virtual void OnJump(int) {}
    virtual void OnBoost(int) {}
};

}  // namespace Kestrow::Application
