/*
 * Runs the stage of a three-card draw, from the first fade-in to the step to the finish screen.
 * CustomShow starts a GachaDraw and lays the cards out, and ChangeState then drives the rest: 1
 * gathers and deals, 2 waits for a pick, 3 shows the first prize, 4 reveals the other cards and
 * waits again, 5 shows the second prize. In states 1 to 5 the draw is asked first and the stage
 * moves when it agrees. The steps are chained by tween callbacks and taps, so both the cards'
 * tweens and draw.curState decide what can happen next. Drawing order matters too, because a won
 * card is lifted over the backdrop and must be put back afterwards.
 */
#include "run/popups/GachaPop.h"

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "rewards/GachaBiz.h"
#include "run/popups/GachaCard.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using platform::Ease;
using namespace Ui;
using State = Controller::State;

namespace {

// Indexed like Card(i): one place above in the middle, two below at either side. The deal sends
// each card back to the same place it was laid out at.
constexpr platform::Vec2 kSlots[3] = {{0.0f, 178.0f}, {-245.0f, -340.0f}, {245.0f, -340.0f}};
constexpr platform::Color kDark{0.12f, 0.12f, 0.12f, 1.0f};

void showCard(GachaCard* card) {
    if (card) card->Create(true);
}

}  // namespace

// Builds everything once and leaves the backdrop, the glow and the close button hidden. The close
// button starts at x -122 from the left edge, which is where its slide in ChangeState(2) begins.
GachaPop* GachaPop::build(platform::Object* parent) {
    auto* p = MakeShell<GachaPop>(parent, "GachaPop");
    platform::Object* o = &p->object();
    o->addComponent<platform::CanvasGroup>();  // the whole draw fades in at once
    p->CacheComponents();
    p->texts.txtDesc1 = UiFactory::MakeLabel(o, {.name = "Desc",
                                                 .text = "",
                                                 .size = TextSize::Title,
                                                 .color = UiStyle::white,
                                                 .place = {{0.5f, 0.5f}, {0, 620}, {1000, 120}}});
    p->card1 = GachaCard::build(o, "Card1", p);
    p->card2 = GachaCard::build(o, "Card2", p);
    p->card3 = GachaCard::build(o, "Card3", p);
    // A marker in the drawing order. The cards are kept before it and the backdrop is put after
    // it, so its index is read afresh whenever something is moved.
    p->nodeCardEnd = UiFactory::MakeGroup(o, "CardEnd", {{0.5f, 0.5f}, {}, {1, 1}});
    // The backdrop is a button so that a tap anywhere while a prize is shown goes on.
    platform::Object* bg = UiFactory::MakeRect(o, "GetBg", {{0.5f, 0.5f}, {}, {3000, 3000}});
    auto& img = bg->addComponent<platform::Image>();
    img.color = platform::Color(0.0f, 0.0f, 0.0f, 0.6f);
    img.raycastTarget = true;
    bg->addComponent<platform::Selectable>();
    auto& getBg = bg->addComponent<Kestrow::Entities::Button>();
    getBg.CacheComponents();
    getBg.AddClick([p] { p->OnClosePop(); });
    getBg.Destroy(false);
    p->nodeGetBg = &getBg;
    p->nodeLight =
        UiFactory::MakeIcon(o, {"Light", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {}, {820, 820}}});
    p->nodeLight->Destroy(false);
    p->buttons.close =
        RunPopupFx::FadingButton(UiFactory::MakeButton(o, {.name = "Close",
                                                           .sprite = UiStyle::buttonRed,
                                                           .icon = UiStyle::close,
                                                           .iconSize = 70,
                                                           .place = {{0.0f, 1.0f}, {-122, -80}, {110, 110}},
                                                           .onClick = [p] { p->OnClose(); }}));
    p->buttons.close->Destroy(false);
    p->audioAction = RunPopupFx::AddAudio(o, "Sounds/reward");
    return p;
}

// Gives null for an index outside 0 to 2 as well as for a card that was not built, so callers test
// the result.
GachaCard* GachaPop::Card(int i) const {
    return i == 0 ? card1 : i == 1 ? card2 : i == 2 ? card3 : nullptr;
}

void GachaPop::setDesc(const std::string& text) {
    if (texts.txtDesc1) texts.txtDesc1->SetText(text);
}

// Resets what an earlier showing left behind before it starts a new draw. The flags come first: a
// leftover hiding_ would make CustomHide return early, and a leftover videoPending_ would make
// CanPick refuse every card.
bool GachaPop::CustomShow() {
    hiding_ = false;
    videoPending_ = false;
    Create(true);
    OnShow();
    if (background) {
        // CustomHide fades the background to zero, so that fade is stopped and the full colour is
        // set again.
        background->StopTweens(false);
        Node_Color::SetColor(background, kDark);
    }
    Controller* root = Controller::instance;
    if (root && root->gachaBiz) {
        draw.Start(*root->gachaBiz);
    } else {
        LOG_ERROR("card draw: no prize logic on the root, the draw shows no prizes");
        draw = GachaDraw{};
    }
    // Earlier tweens are stopped before the start values are set, otherwise they could overwrite
    // them. The two sequences then run side by side, so the popup grows and fades in within the
    // same 0.1 s.
    StopTweens(false);
    Node_Color::SetFade(this, 0.0f);
    Node_Scale::SetScale(this, 0.0f);
    Sequence({Tweener_Scale::Scale(this, 0.1, 1.0f)});
    Sequence({Tweener_Color::Fade(this, 0.1, 1.0f)});
    selCard = nullptr;
    gachaItemIndex = 0;
    if (nodeGetBg) nodeGetBg->Destroy(false);
    if (nodeLight) nodeLight->Destroy(false);
    if (buttons.close) buttons.close->Destroy(false);
    placeCards();
    setDesc(I18NManager::Instance().GetValue("You can withdraw a reward for free"));
    RunPopupFx::Later(this, kDealDelay, [this] {
        // Checked when the 1.5 s delay ends, not when it is set, so a draw that has already left
        // state 0 is not dealt again.
        if (draw.curState == 0) ChangeState(1);
    });
    return true;
}

// Shows the three cards face up in their slots and moves them in front of the marker one by one,
// which keeps card 1 below card 2 and card 2 below card 3 in the drawing order.
void GachaPop::placeCards() {
    int end = nodeCardEnd ? nodeCardEnd->transform().siblingIndex() : 0;
    for (int i = 0; i < 3; ++i) {
        GachaCard* card = Card(i);
        if (!card) continue;
        showCard(card);
        card->Renew();
        // With fewer than three prizes the remaining cards get no new item.
        if (i < static_cast<int>(draw.gachaItems.size()))
            card->SetItem(draw.gachaItems[static_cast<size_t>(i)]);
        // Just before the end marker, keeping the three in order.
        int at = card->transform().siblingIndex();
        // Taking out a card that stands before the marker shifts the marker down by one. With the
        // card at 2 and the marker at 5, the card goes to 4 and the marker stays at 5. A card at 7
        // with the marker at 4 goes to 4 and pushes the marker to 5, hence the new reading below.
        card->transform().setSiblingIndex(at < end ? end - 1 : end);
        end = nodeCardEnd ? nodeCardEnd->transform().siblingIndex() : end;
        Node_Position::SetPosition(card, kSlots[i].x, kSlots[i].y);
        // The cards take no taps until the deal has finished and state 2 turns them on.
        card->SetInteractions(false);
    }
}

// Each case asks the draw first and returns without touching the stage if it refuses, so a
// repeated or late call does no harm to what is on screen.
void GachaPop::ChangeState(int state) {
    switch (state) {
        case 1: {
            if (!draw.Deal()) return;
            setDesc(I18NManager::Instance().GetValue("You can withdraw a reward for free"));
            for (int i = 0; i < 3; ++i) {
                GachaCard* card = Card(i);
                if (!card) continue;
                card->Reset();
                const float z = Node_Position::GetPositionZ(card);
                // Tweens made outside a Sequence call collect in the card's open sequence, and the
                // closing Sequence({}) below sets them going one after another: 0.2 s to the
                // middle, 0.22 s to turn, 0.3 s of rest and 0.1 s out to the slot, 0.82 s in all.
                card->Sequence({});
                Tweener_Move::Move(card, 0.2, 0.0f, 0.0f, z);
                card->AppendTurnOff();
                Tweener_Delay::Delay(card, 0.3);
                Tweener_Move::Move(card, 0.1, kSlots[i].x, kSlots[i].y, z);
                // All three cards play the same length, so the last one alone reports the end of
                // the deal.
                if (i == 2) Tweener_Misc::Finish(card, [this] { ChangeState(2); });
                card->Sequence({});
            }
            break;
        }
        case 2: {
            if (!draw.DealDone()) return;
            if (Kestrow::Entities::Button* close = buttons.close) {
                close->Create(true);
                close->StopTweens(false);
                // The slide below is relative, so the start is set again each time; otherwise the
                // button would drift with every showing. It ends at x 78, from -122 plus 200.
                Node_Position::SetPosition(close, -122.0f, -80.0f);
                close->SetInteractions(true);
                close->Sequence(
                    {Tweener_Delay::Delay(close, 0.5),
                     Tweener_Move::MoveBy(close, 0.6, 200.0f, 0.0f)
                         .setEase(Ease::OutElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod)});
            }
            setDesc(I18NManager::Instance().GetValue("Please select a card"));
            for (int i = 0; i < 3; ++i)
                if (GachaCard* card = Card(i)) card->SetInteractions(true);
            break;
        }
        case 3:
        case 5: {
            if (!selCard) return;
            // The prize comes from the draw and not from the tapped card, which is why the card's
            // item is replaced before it turns face up.
            const GachaItem* prize = draw.Pick();  // pays at once
            if (!prize) return;
            selCard->SetItem(*prize);
            if (!draw.PrizeText().empty()) setDesc(draw.PrizeText());
            selCard->SetInteractions(false);
            selCard->PlayTurnOn();
            showPrize(state == 3 ? 0.2 : 0.3);
            break;
        }
        case 4: {
            // Reached when the first prize is tapped away. The won card goes home in 0.1 s, and
            // the 0.3 s delay below lets it arrive before the others open.
            if (!draw.Reveal()) return;
            if (selCard) {
                const float z = Node_Position::GetPositionZ(selCard);
                selCard->Sequence({Tweener_Move::Move(selCard, 0.1, selCardOpos.x, selCardOpos.y, z)});
            }
            gachaItemIndex = 0;
            Sequence({Tweener_Delay::Delay(this, 0.3),
                      Tweener_Misc::Finish(
                          this,
                          [this] {
                              // gachaItemIndex counts unopened cards, not slots. If card 2 was
                              // won, card 1 shows item 0 and card 3 shows item 1.
                              for (int i = 0; i < 3; ++i) {
                                  GachaCard* card = Card(i);
                                  if (!card || card->hasOpen) continue;
                                  card->SetInteractions(false);
                                  if (gachaItemIndex < static_cast<int>(draw.gachaItems.size()))
                                      card->SetItem(draw.gachaItems[static_cast<size_t>(gachaItemIndex)]);
                                  gachaItemIndex += 1;
                                  card->PlayTurnOn();
                              }
                              setDesc(I18NManager::Instance().GetValue(
                                  "Did not get prize. How about try again now?"));
                          }),
                      Tweener_Delay::Delay(this, kRevealTime), Tweener_Misc::Finish(this, [this] {
                          // Runs 1.8 s after the state began, 0.3 s plus kRevealTime. The unopened
                          // cards turn face down and take taps again for the second pick.
                          for (int i = 0; i < 3; ++i) {
                              GachaCard* card = Card(i);
                              if (!card || card->hasOpen) continue;
                              card->PlayTurnOff();
                              card->SetInteractions(true);
                          }
                          setDesc(I18NManager::Instance().GetValue("Try again, win top prize"));
                      })});
            break;
        }
        default:
            LOG_WARN("card draw: no state %d", state);
    }
}

// Plays beside the turn that was started just before. After the wait come 0.1 s of rest and 0.2 s
// of travel to the middle, so the glow appears 0.5 s after a first pick and 0.6 s after a second.
// The card is held in a local because CustomHide clears selCard.
void GachaPop::showPrize(double wait) {
    GachaCard* card = selCard;
    card->Sequence({Tweener_Delay::Delay(card, wait),
                    Tweener_Misc::Finish(card,
                                         [this, card] {
                                             // The backdrop lies over the other cards; the won card and its
                                             // glow over it.
                                             if (nodeGetBg) {
                                                 nodeGetBg->Create(true);
                                                 int end = nodeCardEnd
                                                               ? nodeCardEnd->transform().siblingIndex()
                                                               : 0;
                                                 nodeGetBg->transform().setSiblingIndex(end + 1);
                                             }
                                             // Taps on the won card reach the backdrop under it.
                                             if (card->components.imageRenderer)
                                                 card->components.imageRenderer->raycastTarget = false;
                                             // Glow, card and the prize line over the backdrop, in that
                                             // order.
                                             if (nodeLight) nodeLight->transform().setAsLastSibling();
                                             card->transform().setAsLastSibling();
                                             if (texts.txtDesc1)
                                                 texts.txtDesc1->transform().setAsLastSibling();
                                         }),
                    Tweener_Delay::Delay(card, 0.1),
                    Tweener_Move::Move(card, 0.2, 0.0f, 0.0f, Node_Position::GetPositionZ(card)),
                    Tweener_Misc::Finish(card, [this] {
                        if (!nodeLight) return;
                        nodeLight->Create(true);
                        RunPopupFx::Glow(nodeLight, 0.3);
                    })});
}

void GachaPop::OnGet(GachaCard* card) {
    if (!card) return;
    selCard = card;
    // Taken before showPrize moves the card to the middle; state 4 needs it to send the card back
    // to its slot.
    selCardOpos = Node_Position::GetPosition(card);
    if (draw.curState == 2) {
        ChangeState(3);
    } else if (draw.curState == 4) {
        ChangeState(5);
    }
}

// Undoes what showPrize set up, then goes on: after the first prize to the reveal, after the
// second to closing. In other states a tap on the backdrop is ignored.
void GachaPop::OnClosePop() {
    if (draw.curState != 3 && draw.curState != 5) return;
    if (nodeLight) nodeLight->Destroy(false);
    if (nodeGetBg) nodeGetBg->Destroy(false);
    if (selCard) {
        if (selCard->components.imageRenderer) selCard->components.imageRenderer->raycastTarget = true;
        int end = nodeCardEnd ? nodeCardEnd->transform().siblingIndex() : 0;
        // The card was last in the order, so putting it at the marker's index pushes the marker up
        // and leaves the card just before it: card 8 and marker 4 become card 4 and marker 5.
        selCard->transform().setSiblingIndex(end);
    }
    if (draw.curState == 5) {
        OnClose();
    } else {
        ChangeState(4);
    }
}

// State 2 awaits the first pick and state 4 the second. A card that is already open cannot be
// picked again.
bool GachaPop::CanPick(const GachaCard* card) const {
    if (!IsOpen() || videoPending_ || !card || card->hasOpen) return false;
    return draw.curState == 2 || draw.curState == 4;
}

// The step to the finish screen is handed to Hide as its callback. The IsOpen test drops a second
// tap on the close button.
void GachaPop::OnClose() {
    if (!IsOpen()) return;
    Hide([] {
        if (Controller::instance) Controller::instance->ChangeState(State::FINISH, 0);
    });
}

bool GachaPop::CustomHide() {
    // A second call while the popup is leaving reports success without starting the closing tweens
    // again.
    if (hiding_) return true;
    hiding_ = true;
    if (background) {
        background->StopTweens(false);
        background->Sequence(
            {Tweener_Delay::Delay(background, 0.3),
             Tweener_Color::Fade(background, 0.2, 0.0f)
                 .setEase(Ease::InElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod)});
    }
    selCard = nullptr;
    for (int i = 0; i < 3; ++i)
        if (GachaCard* card = Card(i)) card->Destroy(false);
    if (nodeGetBg) nodeGetBg->Destroy(false);
    if (nodeLight) nodeLight->Destroy(false);
    if (Kestrow::Entities::Button* close = buttons.close) {
        close->SetInteractions(false);
        close->StopTweens(false);
        // Relative, because the button may have been stopped anywhere along its slide in. It stays
        // visible for this move, and OnHide puts it away.
        close->Sequence({Tweener_Move::MoveBy(close, 0.2, -100.0f, 0.0f)
                             .setEase(Ease::OutElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod)});
    }
    // Matches the background, which waits 0.3 s and fades for 0.2 s.
    HideLater(0.5);
    return true;
}

void GachaPop::OnHide() {
    if (buttons.close) buttons.close->Destroy(false);
    SlopePopup::OnHide();
}

}  // namespace Kestrow::Application
