#pragma once

#include <memory>

#include "application/RunSceneController.h"
#include "framework/controllers/Controller.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

namespace Kestrow::Application {

class Character;
class Control;
class Generator;
class Environment;
class Elements;
class UICorlorController;
class RunScreens;
class RunTasks;
class KsData;
class AdsManager;

// The run scene's controller: registers with the root, holds the scene's parts and forwards
// each state entry to the environment.
class SlopeController : public Kestrow::Controllers::Controller, public RunSceneController {
public:
    struct Cameras {
        Kestrow::Node* parent = nullptr;  // rig that follows the ball
        Kestrow::Node* main = nullptr;    // the main camera's node
    };
    // What a session did, for reports and the bot.
    struct Stats {
        int games = 0;
        int wins = 0;
        int deaths = 0;
        int gems = 0;
        int jumps = 0;
        int boosts = 0;
        int wonLevel = 0;  // highest normal level won
    };

    Cameras cameras;
    platform::Camera* cameraMain = nullptr;
    platform::Canvas* canvasScaler = nullptr;
    Character* character = nullptr;
    Control* control = nullptr;
    Generator* generator = nullptr;
    Environment* environment = nullptr;
    Elements* elements = nullptr;
    UICorlorController* uiColorController = nullptr;
    RunScreens* screens = nullptr;
    RunTasks* tasks = nullptr;
    AdsManager* adsManager = nullptr;
    KsData* counter = nullptr;
    Stats stats;
    // The scene builder's screens and task reports, kept for the scene's life.
    std::unique_ptr<RunScreens> ownedScreens;
    std::unique_ptr<RunTasks> ownedTasks;
    double menuDelay = 0.1;  // seconds from start to MENU

    ~SlopeController() override;

    void OnStart() override;
    platform::Camera* GetCamera() override { return cameraMain; }
    void OnApplicationPause() override;
    void OnApplicationFocus() override {}
    void OnPause() override;
    void OnResume() override;
    void OnLose() override;
    void OnMenu() override;
    void OnReady() override;
    void OnGame() override;
    void OnFinish() override;
    void OnRevive() override;
    virtual void OnMore() {}
    void OnWin() override;
    void OnMissionComplete() override;
    void OnBest() override;
    bool OnBack() override;
    virtual void Reset();
    virtual void RecycleAll();
    virtual void UpdateMenu();
    virtual void UpdateGame();
    virtual void UpdateStates() {}
    void Update() override;

protected:
    void onStart() override;
};

}  // namespace Kestrow::Application
