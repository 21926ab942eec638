#pragma once

#include <functional>

#include "run/RunScreens.h"

namespace Kestrow::Application {

class RunPopups;

// The popups' side of the RunScreens interface, for the run screens to forward to (their
// `popups` pointer): each call opens the popup that the flow asks for.
class RunPopupScreens : public RunScreens {
public:
    RunPopups* popups = nullptr;

    void ShowUnlock(int ballIndex, std::function<void()> onClose) override;
    void ShowGacha() override;
    bool MissionComplete() override;
    void ShowMissionReward() override;
    void ShowUpdateInfo() override;
    void ShowPromotion(int value) override;
    // parameter != 0: the run's counters are saved first.
    void ShowRandomUnlock(int type, int parameter) override;
    // A tap on the timed present.
    void ShowPresent() override;
};

}  // namespace Kestrow::Application
