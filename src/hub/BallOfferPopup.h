#pragma once

#include <array>

#include "hub/BallCard.h"
#include "hub/HubPopup.h"

namespace Kestrow::Application::Ui {
class UiButton;
}

namespace Kestrow::Application {

// A hub offer of a ball for a rewarded video: one or two ball cards (the ball the player has and
// the one offered, with an arrow between), the video button and a refusal. A watched video
// grants the offer and closes; a failed one shakes the button and closes; refusing grants nothing.
class BallOfferPopup : public HubPopup {
public:
    struct Buttons {
        Ui::UiButton* btnFree = nullptr;  // the video
        Ui::UiButton* btnNo = nullptr;
    };
    Misc::KsBall* ballOriginal = nullptr;  // null in a one-ball offer
    Misc::KsBall* ballTarget = nullptr;
    Buttons buttons;
    Node* nodeBallOriginal = nullptr;
    Node* nodeBallTarget = nullptr;
    Node* nodeArrow = nullptr;
    BallCard original;
    BallCard target;

    void Video();
    bool InVideo() const { return inVideo_; }

protected:
    // The panel with the cards, buttons and a caption line; `twoBalls` lays out both cards.
    platform::Object* BuildOffer(platform::Engine& engine, std::string_view titleKey,
                                 std::string_view captionKey, bool twoBalls);
    void Open(Misc::KsBall* from, Misc::KsBall* to);
    void OnOpened() override;
    void OnEntered() override;
    void OnLeaving() override;
    // What a watched video gives, and the reason reported with it.
    virtual void Grant() = 0;
    virtual int VideoReason() const = 0;

private:
    bool inVideo_ = false;
    bool granted_ = false;
};

}  // namespace Kestrow::Application
