/*
 * Runs the ENDLESS choice of the run menu, which has an open and a locked look built on top of
 * each other. build makes both sets of parts, and OnDataUpdate, also called from OnCreate, first
 * refills the tickets if the stored time has passed and then creates one set and destroys the
 * other. Ticket count and refill time live in the shared counters and are written to storage
 * together. ChangeState only recolours and swaps the arrows.
 */
#include "run/screens/GameEndlessButton.h"

#include <string>

#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "run/screens/GameTypeLook.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Misc {

using namespace Ui;

// Missing counters count as locked. The unlock level itself is already open.
bool GameEndlessButton::Unlocked() const {
    KsData* c = RunScreenKit::Counter();
    return c && c->values.level >= KsData::ENDLESS_UNLOCK_LV;
}

// Can be called repeatedly: once the refill has moved the time on, further calls that day only
// refresh the look. The refill comes before the lock check, so it happens on a locked button too,
// and before the label is written, so the new count shows at once.
void GameEndlessButton::OnDataUpdate() {
    KsData* c = RunScreenKit::Counter();
    if (!c) return;
    if (Times::Now() >= Times::FromStored(c->values.nextTickTime)) {
        // Tops up to 2 and does not add: 0 and 1 become 2, while 3 stays 3. Several days away
        // still bring a single refill.
        if (c->values.ticket <= 1) c->values.ticket = 2;
        // Counts from the start of the day, not from now, so the next refill falls on the day
        // change however late this one came.
        c->values.nextTickTime = Times::ToStored(Times::DayFirstSecond() + Times::Hours(24));
        Storage::SetInt(KsData::kKeyTicket, c->values.ticket);
        Storage::SetInt(KsData::kKeyNextTickTime, c->values.nextTickTime);
        Storage::Save();
    }
    bool open = Unlocked();
    if (button) button->SetInteractions(open);
    // The casts give the list one element type, as the labels are Text pointers and the icon is a
    // Node.
    for (Node* n : {static_cast<Node*>(txtName), static_cast<Node*>(txtScore), static_cast<Node*>(txtTicket),
                    nodeTicket}) {
        if (!n) continue;
        n->autocreate = open;  // a node not started yet would otherwise undo this
        open ? n->Create(true) : n->Destroy(true);
    }
    // The exact reverse of the loop above; a part left out of both would show in both states.
    for (Node* n : {static_cast<Node*>(txtLockLv), static_cast<Node*>(txtLockName), nodeLock}) {
        if (!n) continue;
        n->autocreate = !open;
        open ? n->Destroy(true) : n->Create(true);
    }
    // The text is translated before the number goes in, so each language can place {0} where it
    // needs it. A locked button is also forced to the unselected look, while an open one keeps the
    // look it has.
    if (!open) {
        if (txtLockLv)
            txtLockLv->SetText(Misc::KsFormat(I18NManager::Instance().GetValue("From level {0}"),
                                              {std::to_string(KsData::ENDLESS_UNLOCK_LV)}));
        ChangeState(false);
        return;
    }
    // The 2 repeats the refill amount above and the "2/2" in build; change them together.
    if (txtTicket) txtTicket->SetText(std::to_string(c->values.ticket) + "/2");
    if (txtScore) txtScore->SetText(std::to_string(c->values.endlessBestDistance) + "m");  // the longest way
}

// The lock's name label is recoloured along with the open texts, so the locked state turns grey
// too. The level line under it is left out and keeps the grey from build.
void GameEndlessButton::ChangeState(bool selected) {
    GameTypeLook::Apply(selected, {leftArrow, rightArrow}, {txtName, txtScore, txtTicket, txtLockName});
}

// The component is added to the button's own object, so the labels and icons made under that
// object are its children. No onClick is passed; the button stays reachable through the public
// field.
GameEndlessButton* GameEndlessButton::build(platform::Object* parent, SlopeController* controller, float x,
                                            float y) {
    UiButton* button = UiFactory::MakeButton(
        parent,
        {.name = "Endless", .sprite = UiStyle::panelDark, .place = {{0.5f, 0.0f}, {x, y}, {440, 190}}});
    platform::Object* o = &button->object();
    GameEndlessButton& b = o->addComponent<GameEndlessButton>();
    b.CacheComponents();
    b.autocreate = true;
    b.controller = controller;
    b.button = button;
    b.txtName = UiFactory::MakeLabel(o, {.name = "Name",
                                         .text = I18NManager::Key("ENDLESS"),
                                         .localize = true,
                                         .size = TextSize::Button,
                                         .color = UiStyle::white,
                                         .place = {{0.5f, 0.5f}, {0, 32}, {300, 70}}});
    // The three boxes of this row meet edge to edge, measured from the middle: score from -120 to
    // 40, ticket icon from 40 to 100, count from 100 to 200. Widening one means moving the others.
    b.txtScore = UiFactory::MakeLabel(o, {.name = "Score",
                                          .text = "0m",
                                          .color = UiStyle::white,
                                          .align = platform::TextAlign::Left,
                                          .place = {{0.5f, 0.5f}, {-40, -38}, {160, 60}}});
    b.nodeTicket = UiFactory::MakeIcon(
        o, {.name = "Ticket", .sprite = "UI/ticket", .place = {{0.5f, 0.5f}, {70, -38}, {60, 60}}});
    b.txtTicket = UiFactory::MakeLabel(o, {.name = "Tickets",
                                           .text = "2/2",
                                           .size = TextSize::Caption,
                                           .color = UiStyle::white,
                                           .align = platform::TextAlign::Left,
                                           .place = {{0.5f, 0.5f}, {150, -38}, {100, 60}}});
    // Locked, the texts fill the space between the lock and the star on the right.
    constexpr float kLockRight = -130 + 40, kStarLeft = 440 / 2 - 40 - 25;
    // The lock ends at -90 and the star begins at 155. Their middle is 32.5, and the gap of 245
    // less 16 leaves a width of 229, which is 8 free on each side. The inputs repeat the sizes and
    // places of the lock, the right arrow and the button, so they must follow any change there.
    constexpr float kLockTextX = (kLockRight + kStarLeft) / 2, kLockTextWidth = kStarLeft - kLockRight - 16;
    b.nodeLock = UiFactory::MakeIcon(
        o, {.name = "Lock", .sprite = "UI/lock", .place = {{0.5f, 0.5f}, {-130, 0}, {80, 80}}});
    b.txtLockName =
        UiFactory::MakeLabel(o, {.name = "LockName",
                                 .text = I18NManager::Key("ENDLESS"),
                                 .localize = true,
                                 .size = TextSize::Button,
                                 .color = UiStyle::grey,
                                 .place = {{0.5f, 0.5f}, {kLockTextX, 32}, {kLockTextWidth, 70}}});
    b.txtLockLv = UiFactory::MakeLabel(o, {.name = "LockLv",
                                           .text = "",
                                           .size = TextSize::Caption,
                                           .color = UiStyle::grey,
                                           .place = {{0.5f, 0.5f}, {kLockTextX, -38}, {kLockTextWidth, 60}}});
    if (auto* label = b.txtLockLv->components.text) label->wrap = false;  // the level stays on its line
    b.leftArrow = UiFactory::MakeIcon(
        o, {.name = "Left", .sprite = GameTypeLook::spUnSel, .place = {{0.0f, 0.5f}, {40, 0}, {50, 50}}});
    b.rightArrow = UiFactory::MakeIcon(
        o, {.name = "Right", .sprite = GameTypeLook::spUnSel, .place = {{1.0f, 0.5f}, {-40, 0}, {50, 50}}});
    return &b;
}

}  // namespace Kestrow::Application::Misc
