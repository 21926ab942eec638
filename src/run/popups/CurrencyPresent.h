#pragma once

#include "run/popups/SlopePopup.h"

namespace Kestrow {
class Pool;
}

namespace Kestrow::Application {

// The timed present's payout: 50 diamonds in a shower, and a video for 50 more.
class CurrencyPresent : public SlopePopup {
public:
    enum class Type : int { NONE = 0, FIRST = 1, SECOND = 2 };
    static constexpr int kDiamonds = 50;

    struct Buttons {
        Kestrow::Entities::Button* action = nullptr;  // the video
        Kestrow::Entities::Button* close = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* currency = nullptr;
    };
    Buttons buttons;
    Texts texts;
    Pool* displayCurrency = nullptr;  // the diamond pictures of the shower
    Node* currency = nullptr;
    Node* decoration1 = nullptr;
    Node* decoration2 = nullptr;
    Type type = Type::NONE;

    static CurrencyPresent* build(platform::Object* parent);

    void Show(Type type);
    bool CustomShow() override;
    bool CustomHide() override;
    void OnHide() override;
    void OnAction();
    void OnClose();

private:
    void Payout();
    bool inVideo_ = false;
    bool owed_ = false;  // shown, the diamonds not paid yet
};

}  // namespace Kestrow::Application
