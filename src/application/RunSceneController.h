#pragma once

namespace Kestrow::Application {

// What the root forwards to the rolling run's scene controller while that scene is loaded.
class RunSceneController {
public:
    virtual ~RunSceneController() = default;
    virtual void OnLose() = 0;
    virtual void OnMenu() = 0;
    virtual void OnReady() = 0;
    virtual void OnGame() = 0;
    virtual void OnFinish() = 0;
    virtual void OnRevive() = 0;
    virtual void OnWin() = 0;
    // Forwarded to the run's environment.
    virtual void OnMissionComplete() = 0;
    virtual void OnBest() = 0;
    // Back with no popup or screen taking it; true when the run used it.
    virtual bool OnBack() { return false; }
};

}  // namespace Kestrow::Application
