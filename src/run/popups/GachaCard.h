#pragma once

#include "framework/entities/Button.h"
#include "rewards/GachaItem.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

class GachaPop;
class SlopeController;

// One card of the card draw. Five flip frames: 1 back, 2 and 3 turning, 4 face turning, 5 face.
// A tap asks for a rewarded video; only a watched video opens the card.
class GachaCard : public Kestrow::Entities::Button {
public:
    struct Texts {
        Kestrow::Entities::Text* state5Lv = nullptr;
        Kestrow::Entities::Text* state5Num = nullptr;
        Kestrow::Entities::Text* state4Lv = nullptr;
        Kestrow::Entities::Text* state4Num = nullptr;
    };
    static constexpr double kFrameStep = 0.04;
    static constexpr double kFrameMiddle = 0.1;

    SlopeController* controller = nullptr;
    GachaPop* layer = nullptr;
    Texts texts;
    Node* nodeState1 = nullptr;
    Node* nodeState2 = nullptr;
    Node* nodeState3 = nullptr;
    Node* nodeState4 = nullptr;
    Node* nodeState5 = nullptr;
    Node* state5Diamond = nullptr;
    Node* state4Diamond = nullptr;
    Node* state5Ball = nullptr;  // a ball prize's picture (no flow deals one yet)
    Node* state4Ball = nullptr;
    int curState = 5;
    bool hasOpen = false;
    GachaItem item;

    static GachaCard* build(platform::Object* parent, const char* name, GachaPop* layer);

    using Kestrow::Entities::Button::OnPointerClick;
    void OnPointerClick() override;
    void SetItem(const GachaItem& prize);
    void OnUpdateData();
    void ChangeState(int frame);
    // Face to back and back to face, 0.22 s each, as a sequence of their own.
    void PlayTurnOn();
    void PlayTurnOff();
    // Appends the turn to the card's open sequence (for callers building a longer one).
    void AppendTurnOff();
    void AppendTurnOn();
    // Stops whatever the card was playing.
    void Reset();
    // A new draw: unopened, face up.
    void Renew();
};

}  // namespace Kestrow::Application
