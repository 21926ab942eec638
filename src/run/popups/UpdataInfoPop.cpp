/*
 * Shows a returning player the diamonds waiting for them and pays them when the popup is closed.
 * The amount is read from the controller at each showing, while the payment is made by the
 * controller in OnClose, so the label is display only and never the source of what is paid.
 * Without a controller the popup shows 0, logs an error on closing and still goes away.
 */
#include "run/popups/UpdataInfoPop.h"

#include <string>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

UpdataInfoPop* UpdataInfoPop::build(platform::Object* parent) {
    auto* p = MakeShell<UpdataInfoPop>(parent, "UpdataInfoPop");
    p->rootStartY = 300.0f;
    p->rootMoveY = -260.0f;
    platform::Object* root = p->BuildPanel({860, 860}, I18NManager::Key("GAME UPDATED"));
    Kestrow::Entities::Text* desc =
        UiFactory::MakeLabel(root, {.name = "Desc",
                                    .text = I18NManager::Key("Thanks for playing! Here is a gift for you"),
                                    .localize = true,
                                    .place = {{0.5f, 0.5f}, {0, 235}, {780, 110}}});
    // Sized to fit: a shrunk line blurs its glyph edges.
    if (desc->components.text) desc->components.text->fontSize = UiStyle::bodySize - 6;
    UiFactory::MakeIcon(root, {"Glow", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {0, 20}, {340, 340}}});
    UiFactory::MakeIcon(root,
                        {"Diamond", UiStyle::diamond, UiStyle::white, {{0.5f, 0.5f}, {0, 20}, {200, 200}}});
    // The 0 is a placeholder until CustomShow writes the real amount.
    p->texts.txtNum = UiFactory::MakeLabel(root, {.name = "Num",
                                                  .text = "0",
                                                  .size = TextSize::Body,
                                                  .color = UiStyle::ink,
                                                  .place = {{0.5f, 0.5f}, {0, -120}, {600, 100}}});
    // The number is made at body size and then raised to title size and bold on the platform label
    // itself, which is checked first because it may be absent.
    if (platform::Label* l = p->texts.txtNum->components.text) {
        l->fontSize = UiStyle::titleSize;
        l->bold = true;
    }
    p->buttons.close =
        RunPopupFx::FadingButton(UiFactory::MakeButton(root, {.name = "Close",
                                                              .sprite = UiStyle::buttonGreen,
                                                              .text = I18NManager::Key("CLAIM"),
                                                              .localize = true,
                                                              .place = {{0.5f, 0.0f}, {0, 120}, {400, 140}},
                                                              .onClick = [p] { p->OnClose(); }}));
    return p;
}

bool UpdataInfoPop::CustomShow() {
    // The base class opens the panel first; the amount is filled in right after, in the same call.
    SlopePopup::CustomShow();
    Controller* root = Controller::instance;
    if (texts.txtNum) texts.txtNum->SetText(std::to_string(root ? root->GetOldPlayerMoney() : 0));
    return true;
}

void UpdataInfoPop::OnClose() {
    // This check comes before the payment, so a tap on a popup that is not open never reaches
    // DealOldPlayer.
    if (!IsOpen()) return;
    Controller* root = Controller::instance;
    if (root) {
        // DealOldPlayer pays and saves; the diamond displays follow the record's change event.
        root->DealOldPlayer();
    } else {
        LOG_ERROR("update gift: no root controller, nothing paid");
    }
    // Hiding follows both branches: a missing controller must not leave the player stuck behind
    // the panel.
    Hide();
}

}  // namespace Kestrow::Application
