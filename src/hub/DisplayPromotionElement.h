#pragma once

#include "framework/entities/Button.h"
#include "platform/math/Vec2.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Misc {
class KsDaily;
}

class MergedController;
class PromotionLayer;

// One day card of the check-in: the day, its diamonds, and whether it is taken, today's or later.
class DisplayPromotionElement : public Entities::Button {
public:
    enum class State : int { NONE = 0, NORMAL = 1, COMPLETE = 2, CURRENT = 3 };

    MergedController* controller = nullptr;
    PromotionLayer* layer = nullptr;
    Entities::Text* txtNum = nullptr;
    Entities::Text* txtDay = nullptr;
    Node* imgNext = nullptr;   // a later day
    Node* imgToday = nullptr;  // today's card, takeable
    Node* imgCoin = nullptr;
    Node* imgCheck = nullptr;  // taken
    Node* back = nullptr;
    int index = 0;  // day 0..6
    State p = State::NONE;
    State state = State::NONE;
    bool isDouble = false;
    Misc::KsDaily* item = nullptr;

    // A card of `size` at `position` under `parent` for day `day` (0..6).
    static DisplayPromotionElement* build(platform::Object* parent, int day, platform::Vec2 position,
                                          platform::Vec2 size);

    void SetItem(Misc::KsDaily* daily);
    void ChangeState(State s);
    State GetState() const { return state; }
    void SetDouble(bool d) { isDouble = d; }
    // Takes the card when it is today's: the check-in is stored, then the diamonds are paid.
    void OnPointerClick() override;
    void OnNormal();
    void OnCurrent();
    void OnComplete();
    void OnStateChanged() {}
};

}  // namespace Kestrow::Application
