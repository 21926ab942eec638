#pragma once

#include <functional>
#include <string>

#include "framework/popups/Popup.h"

namespace platform {
class AudioSource;
class Object;
}  // namespace platform

namespace Kestrow {
class Pool;
namespace Entities {
class Text;
}
}  // namespace Kestrow

namespace Kestrow::Application {

// Pays a given number of diamonds with a shower and closes itself after 2 s. Both scenes show
// it; the hub counts it among its open layers through onOpen/onClose.
class CurrencyPromotion : public Kestrow::Popups::Popup {
public:
    Node* background = nullptr;
    Kestrow::Entities::Text* text = nullptr;
    Node* currency = nullptr;
    Node* decoration1 = nullptr;
    Node* decoration2 = nullptr;
    Pool* displayCurrency = nullptr;
    platform::AudioSource* audioAction = nullptr;
    int value = 0;
    // Told when the popup opens and once it is gone (the hub's open-layer count).
    std::function<void()> onOpen;
    std::function<void()> onClose;

    // A hidden full-screen popup under `parent`.
    static CurrencyPromotion* build(platform::Object* parent);

    // `action` is the popup's show action (Popup::Show); `finished` runs once the popup has
    // paid and is gone.
    void Show(int value, std::function<void()> action, std::function<void()> finished = nullptr);
    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;
    // Shown, and not on its way out.
    bool IsOpen() const { return states.create && !hiding_; }

private:
    void Payout();
    static void PayNow(int amount);
    bool owed_ = false;
    bool hiding_ = false;
    std::function<void()> finished_;
};

}  // namespace Kestrow::Application
