#pragma once

#include "run/popups/SlopePopup.h"

namespace Kestrow::Application {

// Shown once to a player who comes from an older version: the diamonds waiting for them. Closing
// it pays them (Controller::DealOldPlayer pays at most once).
class UpdataInfoPop : public SlopePopup {
public:
    struct Texts {
        Kestrow::Entities::Text* txtNum = nullptr;
    };
    struct Buttons {
        Kestrow::Entities::Button* close = nullptr;
    };
    Texts texts;
    Buttons buttons;

    static UpdataInfoPop* build(platform::Object* parent);

    bool CustomShow() override;
    void OnClose();
};

}  // namespace Kestrow::Application
