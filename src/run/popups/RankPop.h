#pragma once

#include "run/popups/SlopePopup.h"

namespace Kestrow::Application {

// The invitation to the score contest. It always shows its description variant: the rank
// variant (place, score) has nothing to show while the game keeps no leaderboard.
class RankPop : public SlopePopup {
public:
    struct Texts {
        Kestrow::Entities::Text* txtOk = nullptr;
        Kestrow::Entities::Text* desc = nullptr;
        Kestrow::Entities::Text* rankComeOn = nullptr;
        Kestrow::Entities::Text* rank = nullptr;
        Kestrow::Entities::Text* score = nullptr;
    };
    struct Buttons {
        Kestrow::Entities::Button* btnOk = nullptr;
    };
    Texts texts;
    Buttons buttons;
    int type = 0;

    static RankPop* build(platform::Object* parent);

    // Any type shows the description variant.
    void Show(int type);
    void OnClose();
    bool CustomShow() override;
};

}  // namespace Kestrow::Application
