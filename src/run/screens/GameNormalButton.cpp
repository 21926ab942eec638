/*
 * Builds the CLASSIC choice of the run menu and shows the current level on it. build puts the
 * component on the button's own object and makes the labels and arrows under it; OnCreate then
 * fills in the level, and ChangeState hands arrows and texts to GameTypeLook for the selected or
 * unselected look.
 */
#include "run/screens/GameNormalButton.h"

#include <string>

#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "run/screens/GameTypeLook.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Misc {

using namespace Ui;

// The level is read only here, so a later change shows after the next OnCreate. Without counters
// it says level 1.
void GameNormalButton::OnCreate() {
    KsData* c = RunScreenKit::Counter();
    if (txtLv)
        txtLv->SetText(Misc::KsFormat(I18NManager::Instance().GetValue("Level {0}"),
                                      {std::to_string(c ? c->values.level : 1)}));
}

// Touches colours and sprites only, so it can be called in any order with OnCreate.
void GameNormalButton::ChangeState(bool selected) {
    GameTypeLook::Apply(selected, {leftArrow, rightArrow}, {txtLv, txtName});
}

GameNormalButton* GameNormalButton::build(platform::Object* parent, SlopeController* controller, float x,
                                          float y) {
    UiButton* button = UiFactory::MakeButton(
        parent,
        {.name = "Normal", .sprite = UiStyle::panelDark, .place = {{0.5f, 0.0f}, {x, y}, {440, 190}}});
    platform::Object* o = &button->object();
    GameNormalButton& b = o->addComponent<GameNormalButton>();
    b.CacheComponents();
    b.autocreate = true;
    b.controller = controller;
    b.button = button;
    b.txtName = UiFactory::MakeLabel(o, {.name = "Name",
                                         .text = I18NManager::Key("CLASSIC"),
                                         .localize = true,
                                         .size = TextSize::Button,
                                         .color = UiStyle::white,
                                         .place = {{0.5f, 0.5f}, {0, 32}, {300, 70}}});
    // Starts empty because the text needs the level number, unlike the name above, which is a
    // plain translation key.
    b.txtLv = UiFactory::MakeLabel(
        o, {.name = "Lv", .text = "", .color = UiStyle::white, .place = {{0.5f, 0.5f}, {0, -38}, {320, 60}}});
    b.leftArrow = UiFactory::MakeIcon(
        o, {.name = "Left", .sprite = GameTypeLook::spUnSel, .place = {{0.0f, 0.5f}, {40, 0}, {50, 50}}});
    b.rightArrow = UiFactory::MakeIcon(
        o, {.name = "Right", .sprite = GameTypeLook::spUnSel, .place = {{1.0f, 0.5f}, {-40, 0}, {50, 50}}});
    // The pointer refers to the component held by the button's object, not to a separate
    // allocation.
    return &b;
}

}  // namespace Kestrow::Application::Misc
