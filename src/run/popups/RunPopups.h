#pragma once

#include <functional>

#include "application/ui/UiDescriptions.h"
#include "platform/Component.h"
#include "run/popups/RunPopupScreens.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace Kestrow::Application {

class SlopeController;
class ConMissions;
class GachaPop;
class RankPop;
class RankPrize;
class UpdataInfoPop;
class CurrencyMission;
class CurrencyPresent;
class CurrencyPromotion;
class UnlockIndex;
class UnlockRandom;
class PresentButton;

// The run scene's popups, built once under its canvas, and the calls that open them from the
// run's flow. Lives on an object of its own under the canvas; the scene owns it.
class RunPopups : public platform::Component {
public:
    struct Currency {
        CurrencyMission* mission = nullptr;
        CurrencyPresent* present = nullptr;
        CurrencyPromotion* promotion = nullptr;
    };
    struct Unlock {
        UnlockIndex* index = nullptr;
        UnlockRandom* random = nullptr;
    };

    SlopeController* controller = nullptr;
    ConMissions* missions = nullptr;
    GachaPop* gachaPop = nullptr;
    RankPop* rankPop = nullptr;
    RankPrize* rankPrize = nullptr;
    UpdataInfoPop* upInfoPop = nullptr;
    Currency currency;
    Unlock unlock;

    // RunScreens::ShowUnlock: the ball at table row ballIndex; onClose continues the win flow.
    void ShowUnlock(int ballIndex, std::function<void()> onClose);
    // RunScreens::ShowGacha: the card draw; it ends in FINISH.
    void ShowGacha();
    // RunScreens::MissionComplete.
    bool MissionComplete() const;
    // RunScreens::ShowMissionReward: pays, moves to the next mission, ends in FINISH.
    void ShowMissionReward();
    // The run menu's check: shows the update gift once to a player from an older version.
    bool ShowUpdateInfoIfOldPlayer();
    // The scene's auto-pop: the contest invitation at most every 12 hours while it runs.
    bool StartAutoPop();
    // The contest's first prize granted from outside (type 1 only).
    void AddRankReward(int type);
    // The promotion's diamonds (CurrencyPromotion).
    void ShowPromotion(int value);
    // The finish screen's random unlock: type 1 ball, 2 plate; with `currency` the counters are
    // saved first.
    void ShowRandomUnlock(int type, bool currency);
    // A tap on the timed present: pays when due (and starts the next wait), else refuses.
    void TapPresent();
    // The finish screen's present button, paying through currency.present.
    PresentButton* MakePresentButton(platform::Object* parent, const Ui::Place& place);
    // What the run screens forward their popup calls to (RunScreensUi::popups).
    RunScreens* AsScreens();

private:
    RunPopupScreens screens_;
    PresentButton* presentButton_ = nullptr;
};

// Builds every popup of the run under `canvas` (hidden) and returns their holder.
RunPopups* BuildRunPopups(platform::Engine& engine, platform::Object* canvas, SlopeController* controller);

}  // namespace Kestrow::Application
