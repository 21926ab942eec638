#pragma once

#include "run/popups/SlopePopup.h"

namespace Kestrow {
class Pool;
}

namespace Kestrow::Application {

class DisplayMissions;

// The mission reward after a won level: the finished mission rises in, its gems burst out and
// are paid; closing moves the chain on to the next mission and the run to its finish screen.
class CurrencyMission : public SlopePopup {
public:
    struct Buttons {
        Kestrow::Entities::Button* close = nullptr;
    };
    Buttons buttons;
    Kestrow::Entities::Text* text = nullptr;  // the reward
    DisplayMissions* mission = nullptr;       // the mission's panel
    Node* currency = nullptr;                 // the gem icon
    Node* decoration1 = nullptr;
    Node* decoration2 = nullptr;
    Pool* gems = nullptr;  // the flying gems
    int reward = 0;

    static CurrencyMission* build(platform::Object* parent);

    bool CustomShow() override;
    bool CustomHide() override;
    void OnHide() override;
    void OnClose();

private:
    void burst();
    void payout();
    void showClose();
    bool owed_ = false;
};

}  // namespace Kestrow::Application
