/*
 * Presents a wheel prize with a picture, a title and a line of text chosen by its kind. Show
 * records the kind and opens the popup, CustomShow dresses it to match, and OnHide takes the
 * pictures down again. Both buttons only close it: no prize is paid from here.
 */
#include "hub/WheelBox.h"

#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Rotation.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Text.h"
#include "hub/HubShow.h"
#include "platform/tween/TweenRef.h"

namespace Kestrow::Application {

using namespace Ui;

WheelBox* WheelBox::build(platform::Object* canvas) {
    auto* p = UiFactory::MakePopup<WheelBox>(canvas, "WheelBox",
                                             {.name = "Root", .place = {{0.5f, 0.5f}, {0, 40}, {860, 900}}});
    // Points at the same node as the base popup's root; it is not a second node.
    p->rootNode = p->root;
    platform::Object* root = &p->root->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_0",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, {700, 150}}});
    p->title = UiFactory::MakeLabel(root, {.name = "Title",
                                           .size = TextSize::Title,
                                           .color = UiStyle::white,
                                           .place = {{0.5f, 1.0f}, {0, 6}, {640, 110}}});
    p->nodeLight = UiFactory::MakeIcon(root, {.name = "Light",
                                              .sprite = UiStyle::glow,
                                              .color = UiStyle::gold,
                                              .place = {{0.5f, 0.5f}, {0, 110}, {480, 480}}});
    // The three pictures share one place and start hidden, so CustomShow can swap them by showing
    // one.
    auto picture = [&](const char* name, const char* sprite) {
        Node* n = UiFactory::MakeIcon(
            root, {.name = name, .sprite = sprite, .place = {{0.5f, 0.5f}, {0, 110}, {250, 250}}});
        n->autocreate = false;
        return n;
    };
    p->nodeBox = picture("Box", "UI/gift_big");
    p->nodeSpeedBuff = picture("SpeedBuff", "UI/boost");
    p->nodeGoldBuff = picture("GoldBuff", UiStyle::coin);
    p->desc = UiFactory::MakeLabel(root, {.name = "Desc", .place = {{0.5f, 0.5f}, {0, -120}, {760, 110}}});
    p->buttons.btnGet = UiFactory::MakeButton(root, {.name = "Get",
                                                     .sprite = UiStyle::buttonGreen,
                                                     .text = I18NManager::Key("GET"),
                                                     .localize = true,
                                                     .place = {{0.5f, 0.0f}, {0, 130}, {380, 140}},
                                                     .onClick = [p] { p->OnGet(); }});
    p->buttons.close = UiFactory::MakeButton(root, {.name = "Close",
                                                    .sprite = UiStyle::buttonRed,
                                                    .icon = UiStyle::close,
                                                    .iconSize = 70,
                                                    .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                                    .onClick = [p] { p->OnClose(); }});
    return p;
}

// The kind is stored before opening because CustomShow reads it to choose the pictures and texts.
void WheelBox::Show(int kind) {
    type = kind;
    Popup::Show();
}

bool WheelBox::CustomShow() {
    MergedPopup::CustomShow();
    if (nodeLight) {
        // Stopping the old rotation and setting the angle back to 0 makes each opening start
        // alike. RotateBy is relative and would otherwise go on from the angle where the light was
        // left.
        nodeLight->StopTweens(false);
        Node_Rotation::SetRotation(nodeLight, 0, 0, 0);
        nodeLight->Sequence({Tweener_Rotate::RotateBy(nodeLight, 8.0, 720),
                             Tweener_Misc::Loops(nodeLight, platform::LoopType::Incremental)});
    }
    const I18NManager& i18n = I18NManager::Instance();
    // Exactly one picture is shown. SPEED gives the boost picture, SPEED RAIN and the text about
    // earning twice as fast. BALLS has no test of its own: a value that is neither GOLD nor SPEED
    // gets the gift box and the new ball texts.
    HubShow::Set(nodeGoldBuff, type == GOLD);
    HubShow::Set(nodeSpeedBuff, type == SPEED);
    HubShow::Set(nodeBox, type != GOLD && type != SPEED);
    if (title)
        title->SetText(i18n.GetValue(type == GOLD ? "GOLD RAIN" : type == SPEED ? "SPEED RAIN" : "NEW BALL"));
    if (desc)
        desc->SetText(type == GOLD ? i18n.GetValue("Double gold from every ball")
                      : type == SPEED
                          ? i18n.GetValue("Balls earn twice as fast")
                          : i18n.GetValue(I18NManager::Key("New balls are waiting on your places")));
    return true;
}

void WheelBox::OnHide() {
    // All three are hidden without looking at type, so no picture is carried over into a later
    // opening with another kind.
    HubShow::Set(nodeGoldBuff, false);
    HubShow::Set(nodeSpeedBuff, false);
    HubShow::Set(nodeBox, false);
    MergedPopup::OnHide();
}

void WheelBox::OnGet() {
    // The check keeps a tap from hiding a popup that is not open.
    if (IsOpen()) Hide();
}

void WheelBox::OnClose() {
    if (IsOpen()) Hide();
}

}  // namespace Kestrow::Application
