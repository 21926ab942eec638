#pragma once

#include "run/popups/SlopePopup.h"

namespace Kestrow::Application {

// Shown when the contest's first prize was granted from outside the game.
class RankPrize : public SlopePopup {
public:
    struct Texts {
        Kestrow::Entities::Text* txtOk = nullptr;
    };
    struct Buttons {
        Kestrow::Entities::Button* btnOk = nullptr;
    };
    Texts texts;
    Buttons buttons;

    static RankPrize* build(platform::Object* parent);
    void OnClose();
};

}  // namespace Kestrow::Application
