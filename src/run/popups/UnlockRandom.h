#pragma once

#include <functional>

#include "run/popups/SlopePopup.h"

namespace Kestrow::Application {

// Celebrates an item the finish screen unlocked: a ball (type 1) or a plate (type 2).
class UnlockRandom : public SlopePopup {
public:
    static constexpr int kBall = 1;
    static constexpr int kPlate = 2;

    struct Buttons {
        Kestrow::Entities::Button* close = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* title1 = nullptr;
    };
    Buttons buttons;
    Texts texts;
    Node* decoration = nullptr;
    Node* element1 = nullptr;
    int type = 0;
    int index = 0;

    static UnlockRandom* build(platform::Object* parent);

    // `action` runs once the popup has closed; with `currency` the run's counters are saved first.
    void Show(int type, std::function<void()> action, bool currency);
    bool CustomShow() override;
    bool CustomHide() override;
    void OnHide() override;
    void OnClose();
};

}  // namespace Kestrow::Application
