/*
 * Builds one day card of the check-in and moves it between its looks. build makes the parts and
 * wires press sound and scaling; SetItem then binds a day record and derives the state from it,
 * and ChangeState runs the handler that sets marks, colours and interactable for that state. A tap
 * goes through OnPointerClick, which stores the check-in with ParkingManager, updates the shared
 * record, turns the card complete and last hands the amount to the layer. Until a record is bound,
 * a tap takes nothing.
 */
#include "hub/DisplayPromotionElement.h"

#include <string>

#include "application/I18NManager.h"
#include "application/misc/KsDaily.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/entities/Text.h"
#include "hub/HubShow.h"
#include "hub/ParkingManager.h"
#include "hub/PromotionLayer.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Indexed by the zero-based day, so day 0 reads "DAY 1" and day 6 reads "DAY 7"; build does no
// range check, so the day has to be in 0..6.
const char* const kDayKeys[7] = {I18NManager::Key("DAY 1").data(), I18NManager::Key("DAY 2").data(),
                                 I18NManager::Key("DAY 3").data(), I18NManager::Key("DAY 4").data(),
                                 I18NManager::Key("DAY 5").data(), I18NManager::Key("DAY 6").data(),
                                 I18NManager::Key("DAY 7").data()};
}  // namespace

DisplayPromotionElement* DisplayPromotionElement::build(platform::Object* parent, int day,
                                                        platform::Vec2 position, platform::Vec2 size) {
    // The object's name counts from one while index counts from zero: day 0 makes "Day1".
    platform::Object* o =
        UiFactory::MakeRect(parent, "Day" + std::to_string(day + 1), {{0.5f, 0.5f}, position, size});
    auto& img = o->addComponent<platform::Image>();
    img.sprite = UiStyle::panelInner;
    img.type = platform::ImageType::Sliced;
    img.raycastTarget = true;
    o->addComponent<platform::Selectable>();
    auto& click = o->addComponent<platform::AudioSource>();
    click.clip = UiStyle::buttonSound;
    // Today's card glows behind its face; a later day wears a soft veil.
    Node* today = UiFactory::MakePanel(o, {.name = "Today",
                                           .sprite = UiStyle::panelPopup,
                                           .color = UiStyle::gold,
                                           .blocksTouches = false,
                                           .place = {{0.5f, 0.5f}, {0, 0}, {size.x + 16, size.y + 16}}});
    // The three marks (Today, Next, Check) have autocreate off, while the card itself has it on.
    // The state handlers decide which of them shows.
    today->autocreate = false;
    Entities::Text* dayText = UiFactory::MakeLabel(o, {.name = "Day",
                                                       .text = kDayKeys[day],
                                                       .localize = true,
                                                       .size = TextSize::Caption,
                                                       .color = platform::Color::black(),
                                                       .place = {{0.5f, 1.0f}, {0, -34}, {size.x - 16, 48}}});
    // The last day's diamond is drawn larger, 150 across against 100 for the other days.
    Node* coin = UiFactory::MakeIcon(
        o, {.name = "Diamond",
            .sprite = UiStyle::diamond,
            .place = {{0.5f, 0.5f}, {0, 8}, {day == 6 ? 150.0f : 100.0f, day == 6 ? 150.0f : 100.0f}}});
    // Made without text, because the amount is known only once SetItem binds a record.
    Entities::Text* num = UiFactory::MakeLabel(o, {.name = "Num",
                                                   .size = TextSize::Button,
                                                   .color = UiStyle::white,
                                                   .outline = true,
                                                   .place = {{0.5f, 0.0f}, {0, 40}, {size.x - 16, 60}}});
    // The veil is as large as the card, so it must not block touches: the card's own image is the
    // raycast target.
    Node* next = UiFactory::MakePanel(o, {.name = "Next",
                                          .sprite = UiStyle::panelInner,
                                          .color = platform::Color{1, 1, 1, 0.35f},
                                          .blocksTouches = false,
                                          .place = {{0.5f, 0.5f}, {0, 0}, size}});
    next->autocreate = false;
    Node* check = UiFactory::MakeIcon(
        o, {.name = "Check", .sprite = "UI/check", .place = {{0.5f, 0.5f}, {0, 8}, {110, 110}}});
    check->autocreate = false;
    auto& e = o->addComponent<DisplayPromotionElement>();
    e.CacheComponents();
    e.autocreate = true;
    e.index = day;
    e.txtDay = dayText;
    e.txtNum = num;
    e.imgCoin = coin;
    e.imgToday = today;
    e.imgNext = next;
    e.imgCheck = check;
    // Holds the address of the audio source added above, so that component has to stay on the
    // object as long as the card can be clicked.
    e.buttonAudio.onPointerClick = &click;
    e.buttonScale.onPointerDown = {UiStyle::pressScale, UiStyle::pressTime};
    e.buttonScale.onPointerUp = {1.0, UiStyle::pressTime};
    // Leaving the card restores the scale too, so a finger that slides off does not leave it at
    // its pressed size.
    e.buttonScale.onPointerExit = {1.0, UiStyle::pressTime};
    return &e;
}

// hasCheck is tested before isToday, so a record with both set comes out COMPLETE. A null record
// is stored but leaves the card's last state and look in place.
void DisplayPromotionElement::SetItem(Misc::KsDaily* daily) {
    item = daily;
    if (!item) return;
    if (txtNum) txtNum->SetText(std::to_string(item->num));
    ChangeState(item->hasCheck ? State::COMPLETE : item->isToday ? State::CURRENT : State::NORMAL);
}

// Keeps the state being left in p: after today's card is taken, p is CURRENT and state is
// COMPLETE. Setting the same state again reapplies its look and makes p equal to state. NONE has
// no handler, so it changes the two fields and no visuals.
void DisplayPromotionElement::ChangeState(State s) {
    OnStateChanged();
    p = state;
    state = s;
    switch (s) {
        case State::NORMAL:
            OnNormal();
            break;
        case State::CURRENT:
            OnCurrent();
            break;
        case State::COMPLETE:
            OnComplete();
            break;
        default:
            break;
    }
}

// Sets all three marks and all three colours, as the other two handlers do, so the result does not
// depend on the state before. Without the colour lines a card coming back from COMPLETE would stay
// grey.
void DisplayPromotionElement::OnNormal() {
    interactable = false;
    HubShow::Set(imgToday, false);
    HubShow::Set(imgNext, true);
    HubShow::Set(imgCheck, false);
    Node_Color::SetColor(imgCoin, UiStyle::white);
    Node_Color::SetColor(txtNum, UiStyle::white);
    Node_Color::SetColor(txtDay, platform::Color::black());
}

// The only state that makes the card interactable, matching the CURRENT check in OnPointerClick.
void DisplayPromotionElement::OnCurrent() {
    interactable = true;
    HubShow::Set(imgNext, false);
    HubShow::Set(imgToday, true);
    HubShow::Set(imgCheck, false);
    Node_Color::SetColor(imgCoin, UiStyle::white);
    Node_Color::SetColor(txtNum, UiStyle::white);
    Node_Color::SetColor(txtDay, platform::Color::black());
}

void DisplayPromotionElement::OnComplete() {
    interactable = false;
    HubShow::Set(imgNext, false);
    HubShow::Set(imgToday, false);
    HubShow::Set(imgCheck, true);
    Node_Color::SetColor(imgCoin, kGrey);
    Node_Color::SetColor(txtDay, kGrey);
    Node_Color::SetColor(txtNum, kGrey);
}

void DisplayPromotionElement::OnPointerClick() {
    // The base click runs before the checks, so it also happens for a tap that takes nothing.
    Button::OnPointerClick();
    ParkingManager* mgr = ParkingManager::Instance;
    // Only today's card, and only once a day: a second tap (or a second finger) finds it taken.
    if (state != State::CURRENT || !item || !mgr || !mgr->data || mgr->HasTodyCheckIn()) return;
    mgr->CheckIn();
    // The record belongs to the caller and is updated in place, so binding it again through
    // SetItem gives COMPLETE and not CURRENT.
    item->hasCheck = true;
    item->isToday = false;
    // With num 20 the card pays 20, or 40 when isDouble is set; the number on the card stays 20
    // either way.
    const int amount = isDouble ? item->num * 2 : item->num;
    // The state changes before Pay, so a click that arrives while the payment runs already fails
    // the CURRENT check.
    ChangeState(State::COMPLETE);
    if (layer) layer->Pay(this, amount);
}

}  // namespace Kestrow::Application
