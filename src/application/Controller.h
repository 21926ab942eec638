#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/controllers/Controller.h"
#include "platform/ListenerToken.h"

namespace Kestrow::Application {

class PersistData;
class KsData;
class AdsManager;
class DailyTaskBiz;
class GachaBiz;
class RunSceneController;
class HubSceneController;

// The single root object: owns the shared game data for the whole application, keeps the
// game-wide state machine and forwards each state entry to the loaded scene's controller.
// Made on first use (Instance()) as the persistent object "MainController".
class Controller : public Kestrow::Controllers::Controller {
public:
    enum class State : int32_t {
        NONE = 0,
        LOSE = 1,
        MENU = 2,
        READY = 3,
        GAME = 4,
        FINISH = 5,
        REVIVE = 6,
        STORE = 7,
        SKIN = 8,
        GAMEWIN = 9,
        MERGED = 10,
    };

    // Where the root finds the player's data; set by the program before the first Instance().
    // The ad facade lives in a layer above this one, so the program supplies how to attach it
    // (an AdsManager and its AdsAdapter on the root), start it and hide its views.
    struct Settings {
        std::string dataFolder;
        std::function<AdsManager*(platform::Object& root)> attachAds;
        std::function<void(AdsManager&)> initAds;
        std::function<void(AdsManager&)> hideAds;
        // The daily tasks and the card draw live above this layer as well: the installer makes
        // them (and keeps them), and says how each starts.
        std::function<DailyTaskBiz*(Controller& root)> makeTaskBiz;
        std::function<void(DailyTaskBiz&)> initTaskBiz;
        std::function<GachaBiz*(Controller& root)> makeGachaBiz;
        std::function<void(GachaBiz&)> initGachaBiz;
        // Another copy of the game holds the data folder: read the save, never write it.
        bool readOnly = false;
    };
    static Settings& settings();

    static Controller* instance;
    // Creates the root on first use and runs its start-up sequence.
    static Controller& Instance();
    // Forgets the root (tests build a fresh engine per case).
    static void ResetForTests();

    PersistData* dao = nullptr;
    KsData* counter = nullptr;
    DailyTaskBiz* taskBiz = nullptr;
    GachaBiz* gachaBiz = nullptr;
    HubSceneController* mergedController = nullptr;
    RunSceneController* slopeController = nullptr;
    AdsManager* adsManager = nullptr;
    bool gamePaused = false;
    State state = State::NONE;
    State p = State::NONE;

    ~Controller() override;

    virtual void OnLose(int parameter);
    virtual void OnMenu(int parameter);
    virtual void OnReady(int parameter);
    virtual void OnGame(int parameter);
    virtual void OnFinish(int parameter);
    virtual void OnRevive(int parameter);
    virtual void OnStore(int parameter);
    virtual void OnMore(int parameter);
    virtual void OnWheel(int parameter);
    virtual void OnMergedLayer(int parameter);
    virtual void OnSkin(int parameter);
    virtual void OnWin(int parameter);
    virtual void ChangeState(State newState, int parameter = 0);
    virtual void UpdateMenu() {}
    virtual void UpdateGame() {}

    void LoadScene(std::string_view name);
    void PerloadScene(std::string_view name);
    void OnMissionComplete();
    void OnBest();
    bool HasNewGameAddBall();
    int GetNewGameAddBallLv();
    void AddNewGameAddBall(int lv);
    bool IsOldPlayer();
    int GetOldPlayerMoney();
    void DealOldPlayer();
    void ShowNotifications(int) {}
    void AddRankReward(int type);
    void AddRankFirstPrize();
    void StartAutoPop();
    // The back key (Escape, a phone's back button): the ad network's own overlay, else the
    // topmost popup or screen, else one step back in the loaded scene. False when nothing took
    // it (a scene without a controller): the program then quits as the platform would.
    bool Back();

    void OnStart() override;
    void OnPause() override {}
    void OnResume() override {}
    void OnApplicationPause() override;
    void OnApplicationFocus() override {}
    // The engine's reports: going to the background, and focus.
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationFocus(bool focusStatus);

    // Counts of state entries, for reports and tests.
    int stateChanges = 0;

private:
    void initData();
    platform::ListenerToken pauseListener_;
    platform::ListenerToken focusListener_;
};

const char* StateName(Controller::State state);

}  // namespace Kestrow::Application
