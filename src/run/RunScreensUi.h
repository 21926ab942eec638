#pragma once

#include <memory>
#include <vector>

#include "rewards/Item.h"
#include "run/RunScreens.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace Kestrow {
class Node;
}

namespace Kestrow::Application {

class ConNotifications;

class RunPopups;
namespace Screens {
class Menu;
class Game;
class Revive;
class Finish;
class More;
class Collection;
}  // namespace Screens
namespace Popups {
class Pause;
class Process;
}  // namespace Popups

// The run's real screens behind the RunScreens interface. The popups that other parts own
// (unlock, card draw, mission reward, promotion, present, update info) go to `popups` when it is
// set, else to the plain defaults.
class RunScreensUi : public RunScreens {
public:
    Screens::Menu* menu = nullptr;
    Screens::Game* game = nullptr;
    Popups::Pause* pause = nullptr;
    Screens::Revive* revive = nullptr;
    Screens::Finish* finish = nullptr;
    Screens::More* more = nullptr;
    Screens::Collection* collection = nullptr;
    Popups::Process* process = nullptr;
    ConNotifications* notifications = nullptr;
    Node* background = nullptr;
    Node* foreground = nullptr;
    RunScreens* popups = nullptr;  // not owned

    void ShowMenu() override;
    void ShowGame() override;
    void HideGame() override;
    void GameOnLose() override;
    void GameOnWin() override;
    void ShowPause() override;
    void ShowRevive() override;
    void ShowFinish() override;
    void ShowUnlock(int ballIndex, std::function<void()> onClose) override;
    void ShowGacha() override;
    bool MissionComplete() override;
    void ShowMissionReward() override;
    // 0 a new best, 1 a completed mission.
    void ShowNotification(int kind) override;
    void ShowUpdateInfo() override;
    void ShowPromotion(int value) override;
    void ShowRandomUnlock(int type, int parameter) override;
    void ShowPresent() override;
    void Play() override;
    // The store cards reach the missions, the rank popup and the banners.
    void LinkCards(RunPopups* runPopups);
    // The finish screen's missions panel, over the popups' missions.
    void AttachMissions(RunPopups* runPopups);
    // The game pauses, the menu goes to the hub, the finish screen to the menu.
    bool Back() override;
};

// Builds the run's fade layers, screens, popups and banners under the scene's canvas and hands
// the fade layers to the environment.
std::unique_ptr<RunScreensUi> BuildRunScreens(platform::Engine& engine, platform::Object* canvas,
                                              SlopeController* controller,
                                              const std::vector<Item>& cards = {}, int cardColumns = 3);

}  // namespace Kestrow::Application
