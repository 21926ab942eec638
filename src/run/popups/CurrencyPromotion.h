#pragma once

#include <functional>

#include "run/popups/SlopePopup.h"

namespace Kestrow {
class Pool;
}

namespace Kestrow::Application {

// Pays a given number of diamonds with a shower and closes itself after 2 s.
class CurrencyPromotion : public SlopePopup {
public:
    Kestrow::Entities::Text* text = nullptr;
    Node* currency = nullptr;
    Node* decoration1 = nullptr;
    Node* decoration2 = nullptr;
    Pool* displayCurrency = nullptr;
    int value = 0;

    static CurrencyPromotion* build(platform::Object* parent);

    // `action` is the popup's show action (Popup::Show).
    void Show(int value, std::function<void()> action);
    bool CustomShow() override;
    bool CustomHide() override;
    void OnHide() override;

private:
    void Payout();
    bool owed_ = false;
};

}  // namespace Kestrow::Application
