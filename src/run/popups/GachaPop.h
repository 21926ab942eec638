#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "rewards/GachaDraw.h"
#include "run/popups/SlopePopup.h"

namespace Kestrow::Application {

class GachaCard;

// The card draw after a won level: three prizes face up, gathered, turned and dealt; each pick
// costs a rewarded video and pays at once; closing moves the run on to its finish screen.
// The prize flow itself is GachaDraw; this is its stage.
class GachaPop : public SlopePopup {
public:
    struct Buttons {
        Kestrow::Entities::Button* close = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* txtDesc1 = nullptr;
    };
    static constexpr double kDealDelay = 1.5;
    static constexpr double kRevealTime = 1.5;

    Buttons buttons;
    Texts texts;
    GachaCard* card1 = nullptr;
    GachaCard* card2 = nullptr;
    GachaCard* card3 = nullptr;
    Node* nodeCardEnd = nullptr;  // the cards sit just before it in the drawing order
    Node* nodeGetBg = nullptr;    // behind a won card, over the others; a tap on it goes on
    Node* nodeLight = nullptr;    // the glow behind a won card
    GachaCard* selCard = nullptr;
    platform::Vec3 selCardOpos{};
    GachaDraw draw;  // its list is both gachaItems and showItems
    int gachaItemIndex = 0;

    static GachaPop* build(platform::Object* parent);

    int CurState() const { return draw.curState; }
    const std::vector<GachaItem>& ShowItems() const { return draw.gachaItems; }
    GachaCard* Card(int i) const;

    bool CustomShow() override;
    bool CustomHide() override;
    void OnHide() override;
    void ChangeState(int state);
    // A card's video was watched: the card is won.
    void OnGet(GachaCard* card);
    // Tap on the displayed prize.
    void OnClosePop();
    // The close button, and the end of the second prize.
    void OnClose();

    // One video at a time, and only while a pick is awaited.
    bool CanPick(const GachaCard* card) const;
    void OnVideoStarted() { videoPending_ = true; }
    void OnVideoEnded() { videoPending_ = false; }

private:
    void placeCards();
    void showPrize(double wait);
    void setDesc(const std::string& text);
    bool videoPending_ = false;
};

}  // namespace Kestrow::Application
