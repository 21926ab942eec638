#pragma once

#include <string_view>

#include "hub/HubPopup.h"

namespace Kestrow::Application::Ui {
class UiButton;
}

namespace Kestrow::Application {

// The face the hamster's gift popups share: a turning glow behind the gift's picture, the
// amount under it, and up to two buttons.
class GiftPopup : public HubPopup {
public:
    struct Texts {
        Entities::Text* desc = nullptr;  // the amount
    };
    struct Buttons {
        Ui::UiButton* btnFree = nullptr;     // the video
        Ui::UiButton* btnCollect = nullptr;  // the plain take (free gold only)
    };
    Texts texts;
    Buttons buttons;
    Node* nodeLight = nullptr;
    Node* nodeGift = nullptr;

protected:
    // `videoKey` labels the video button; `collectKey`, when given, adds the take button.
    platform::Object* BuildGift(platform::Engine& engine, std::string_view titleKey, const char* giftSprite,
                                std::string_view videoKey, std::string_view collectKey);
    void OnOpened() override;
    // A rewarded video; `granted` runs on success, a failure shakes the video button and closes.
    void VideoThen(std::function<void()> granted);
    // Flies gold from the popup to the counter; the gold itself is paid by the caller first.
    void FlyGoldThenClose();
    bool busy_ = false;  // a video or a payout runs: the buttons wait
};

}  // namespace Kestrow::Application
