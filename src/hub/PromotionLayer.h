#pragma once

#include <array>

#include "hub/screen/MergedPopup.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Ui {
class UiButton;
}

class DisplayPromotionElement;

// The seven-day check-in: one card a calendar day, its diamonds or twice as many for a video.
// A missed day does not break the cycle; after the seventh card a new one starts.
class PromotionLayer : public MergedPopup {
public:
    struct Buttons {
        Ui::UiButton* close = nullptr;
        Ui::UiButton* btnGet = nullptr;
        Ui::UiButton* btnFree = nullptr;  // the doubled claim by video
    };
    struct Texts {
        Entities::Text* title = nullptr;
    };
    Buttons buttons;
    Texts texts;
    Node* rootNode = nullptr;
    Node* nodeHasCheckIn = nullptr;  // "come back tomorrow", once today's card is taken
    std::array<DisplayPromotionElement*, 7> elements{};
    int index = 0;
    // Pays diamonds with the hub's diamond popup; done runs once it is gone.
    std::function<void(int value, std::function<void()> done)> payDiamonds;
    // Told after each check-in (the hub's badge).
    std::function<void()> onCheckIn;

    static PromotionLayer* build(platform::Object* canvas);

    bool CustomShow() override;
    void UpdateData();
    void OnCheckIn() { UpdateData(); }
    void OnGet();
    void OnVideo();
    void OnClose();
    // The day card was taken: pays `amount`; the seventh day closes the layer first.
    void Pay(DisplayPromotionElement* card, int amount);

private:
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
