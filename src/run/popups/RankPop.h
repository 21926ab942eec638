#pragma once

#include "run/popups/SlopePopup.h"

namespace Kestrow::Application {

// The invitation to the score contest. It always shows its description variant: the rank
// variant (place, score) has nothing to show while the game keeps no leaderboard.
class RankPop : public SlopePopup {
public:
    struct Texts {
        Entities::Text* txtOk = nullptr;
        Entities::Text* desc = nullptr;
        Entities::Text* rankComeOn = nullptr;
        Entities::Text* rank = nullptr;
        Entities::Text* score = nullptr;
    };
    struct Buttons {
        Entities::Button* btnOk = nullptr;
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
