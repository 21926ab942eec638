/*
 * Draws a prize card that turns over in five still frames and opens for a video. Frames 1 to 3 are
 * the back at widths 1, 0.55 and 0.15, frames 4 and 5 the face at 0.55 and 1, and ChangeState
 * shows one of them at a time. The turn methods queue timed ChangeState calls that walk through
 * the frames. A tap goes through the owning GachaPop, which decides whether the card may be picked
 * and is told when the video starts and ends and which card was opened. SetItem fills both face
 * frames, so the prize looks the same throughout the turn.
 */
#include "run/popups/GachaCard.h"

#include <string>

#include "ads/UMConstants.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/Node_Color.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "rewards/GachaBiz.h"
#include "run/popups/GachaPop.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {

// The tap area and the frames share this size; only the frames are squeezed, so the tap area stays
// whole during a turn.
constexpr platform::Vec2 kCardSize{300.0f, 420.0f};

// Weight 2 is orange, 1 is purple and any other value is blue.
platform::Color rarityColor(int weight) {
    switch (weight) {
        case 2:
            return platform::Color::hex(0xF29A0E);
        case 1:
            return platform::Color::hex(0x8A4FE0);
        default:
            return platform::Color::hex(0x3C8BE0);
    }
}

// One flip frame: a card picture squeezed to `width` of the card, face frames with the prize.
Node* makeFrame(platform::Object* card, const char* name, bool face, float width, Node** diamond, Node** ball,
                Kestrow::Entities::Text** lv, Kestrow::Entities::Text** num) {
    Node* frame = UiFactory::MakePanel(
        card,
        {name, face ? "UI/card_face" : "UI/card_back", UiStyle::white, false, {{0.5f, 0.5f}, {}, kCardSize}});
    // Only x is scaled, which makes the flat picture look turned about its upright axis.
    Node_Scale::SetScale(frame, {width, 1.0f, 1.0f});
    if (!face) {
        // Turning a card over plays a video: its back carries the video mark.
        if (width >= 1.0f) UiVideoIcon::Add(&frame->object());
        return frame;
    }
    platform::Object* f = &frame->object();
    *lv = UiFactory::MakeLabel(f, {.name = "Lv",
                                   .text = "",
                                   .size = TextSize::Body,
                                   .color = UiStyle::white,
                                   .place = {{0.5f, 1.0f}, {0, -58}, {270, 64}}});
    if ((*lv)->components.text) (*lv)->components.text->bold = true;
    *diamond = UiFactory::MakeIcon(
        f, {"Diamond", UiStyle::diamond, UiStyle::white, {{0.5f, 0.5f}, {0, 10}, {170, 170}}});
    *ball = UiFactory::MakeIcon(f, {"Ball", "Skin/1", UiStyle::white, {{0.5f, 0.5f}, {0, 10}, {170, 170}}});
    (*ball)->Destroy(false);
    *num = UiFactory::MakeLabel(f, {.name = "Num",
                                    .text = "",
                                    .size = TextSize::Body,
                                    .color = UiStyle::ink,
                                    .place = {{0.5f, 0.0f}, {0, 66}, {270, 90}}});
    if (platform::Label* l = (*num)->components.text) {
        l->fontSize = UiStyle::titleSize;
        l->bold = true;
    }
    return frame;
}

}  // namespace

GachaCard* GachaCard::build(platform::Object* parent, const char* name, GachaPop* layer) {
    platform::Object* o = UiFactory::MakeRect(parent, name, {{0.5f, 0.5f}, {}, kCardSize});
    auto& hit = o->addComponent<platform::Image>();
    hit.color = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);  // the frames draw; this only catches taps
    hit.raycastTarget = true;
    o->addComponent<platform::Selectable>();
    auto& click = o->addComponent<platform::AudioSource>();
    click.clip = "Sounds/cardFlip";
    GachaCard& card = o->addComponent<GachaCard>();
    card.layer = layer;
    card.buttonAudio.onPointerClick = &click;
    card.buttonScale.onPointerDown = {UiStyle::pressScale, UiStyle::pressTime};
    card.buttonScale.onPointerUp = {1.0, UiStyle::pressTime};
    card.buttonScale.onPointerExit = {1.0, UiStyle::pressTime};
    // A back frame leaves the four output pointers untouched, so these two only fill the parameter
    // list.
    Node* unused = nullptr;
    Kestrow::Entities::Text* none = nullptr;
    card.nodeState1 = makeFrame(o, "State1", false, 1.0f, &unused, &unused, &none, &none);
    card.nodeState2 = makeFrame(o, "State2", false, 0.55f, &unused, &unused, &none, &none);
    card.nodeState3 = makeFrame(o, "State3", false, 0.15f, &unused, &unused, &none, &none);
    card.nodeState4 = makeFrame(o, "State4", true, 0.55f, &card.state4Diamond, &card.state4Ball,
                                &card.texts.state4Lv, &card.texts.state4Num);
    card.nodeState5 = makeFrame(o, "State5", true, 1.0f, &card.state5Diamond, &card.state5Ball,
                                &card.texts.state5Lv, &card.texts.state5Num);
    card.CacheComponents();
    card.autocreate = true;
    // 0 is not a frame number, so the ChangeState call below cannot return early and it hides the
    // other four frames. A new card starts face up.
    card.curState = 0;
    card.ChangeState(5);
    return &card;
}

// The base class handles the click first, even for taps that open nothing. A card that is open,
// has no layer or is refused by CanPick stops here.
void GachaCard::OnPointerClick() {
    Kestrow::Entities::Button::OnPointerClick();
    if (hasOpen || !layer) return;
    if (!layer->CanPick(this)) return;
    layer->OnVideoStarted();
    RunPopupFx::ShowVideo([this](bool ok) {
        if (!layer) return;
        // Called before the result is checked, so each OnVideoStarted gets its OnVideoEnded even
        // when the video fails.
        layer->OnVideoEnded();
        if (!ok) return;  // the card stays closed and can be tapped again
        if (!layer->IsOpen()) {
            LOG_WARN("card draw: a video ended after the draw was closed, no card opened");
            return;
        }
        RunPopupFx::VideoEvent(UMConstants::gacha);
        // Set before OnGet, so the layer already finds this card marked as open, and later taps on
        // it return early.
        hasOpen = true;
        layer->OnGet(this);
    });
}

// Replaces the prize and redraws the face at once; it does not turn the card or change hasOpen.
void GachaCard::SetItem(const GachaItem& prize) {
    item = prize;
    OnUpdateData();
}

void GachaCard::OnUpdateData() {
    if (item.type != GachaItem::Type::BALL) {
        // Frames 4 and 5 are both updated, or the picture would change halfway through the turn.
        for (Node* n : {state5Diamond, state4Diamond})
            if (n) n->Create(true);
        for (Node* n : {state5Ball, state4Ball})
            if (n) n->Destroy(false);
        // A char joined to a std::string, so a num of 50 reads x50.
        const std::string num = 'x' + std::to_string(item.num);
        if (texts.state5Num) texts.state5Num->SetText(num);
        if (texts.state4Num) texts.state4Num->SetText(num);
    }
    const std::string word = GachaBiz::RarityWord(item.weight);
    if (word.empty()) return;  // an unknown rarity keeps the last word
    for (Kestrow::Entities::Text* t : {texts.state4Lv, texts.state5Lv}) {
        if (!t) continue;
        t->SetText(word);
        if (t->components.text) t->components.text->color = rarityColor(item.weight);
    }
}

// Shows the given frame, 1 to 5, and hides the rest. A number outside that range, or the frame
// already shown, changes nothing.
void GachaCard::ChangeState(int frame) {
    if (frame == curState || frame < 1 || frame > 5) return;
    curState = frame;
    Node* frames[] = {nodeState1, nodeState2, nodeState3, nodeState4, nodeState5};
    for (int i = 0; i < 5; ++i) {
        if (!frames[i]) continue;
        if (i + 1 == frame) {
            frames[i]->Create(true);
        } else {
            frames[i]->Destroy(false);
        }
    }
}

// Queues the way from the face to the back and expects frame 5 to be showing. Each wait is the
// time the frame before it stays up, so the thinnest one, frame 3, is held for kFrameMiddle.
void GachaCard::AppendTurnOff() {
    const int steps[] = {4, 3, 2, 1};
    const double waits[] = {kFrameStep, kFrameStep, kFrameMiddle, kFrameStep};
    for (int i = 0; i < 4; ++i) {
        int f = steps[i];
        Tweener_Delay::Delay(this, waits[i]);
        // f is captured by value, because the loop has long ended when the step runs.
        Tweener_Misc::Finish(this, [this, f] { ChangeState(f); });
    }
}

// The same turn the other way, from frame 1 to 5. kFrameMiddle is again the third wait, so frame 3
// is held for as long as when turning off.
void GachaCard::AppendTurnOn() {
    const int steps[] = {2, 3, 4, 5};
    const double waits[] = {kFrameStep, kFrameStep, kFrameMiddle, kFrameStep};
    for (int i = 0; i < 4; ++i) {
        int f = steps[i];
        Tweener_Delay::Delay(this, waits[i]);
        Tweener_Misc::Finish(this, [this, f] { ChangeState(f); });
    }
}

// Plays the turn on its own. AppendTurnOff makes no Sequence call itself, so the same steps can
// also go into a longer chain.
void GachaCard::PlayTurnOff() {
    Sequence({});
    AppendTurnOff();
    Sequence({});
}

void GachaCard::PlayTurnOn() {
    Sequence({});
    AppendTurnOn();
    Sequence({});
}

// Stops a turn or press effect wherever it is and restores the scale, which a stopped press could
// leave reduced. The frame and hasOpen stay as they are.
void GachaCard::Reset() {
    StopTweens(false);
    Node_Scale::SetScale(this, 1.0f);
}

// Makes the card ready for another draw: face up and not open, with its prize kept until SetItem.
// Reset comes first, so a turn step still in the queue cannot change the frame afterwards.
void GachaCard::Renew() {
    Reset();
    hasOpen = false;
    ChangeState(5);
}

}  // namespace Kestrow::Application
