/*
 * Builds the winner's popup and closes it again. build puts a title, a picture, a text and an OK
 * button on a hidden SlopePopup shell, and the entrance and exit are the base class's own. Nothing
 * is paid here: RunPopups::AddRankReward grants the prize before it calls Show.
 */
#include "run/popups/RankPrize.h"

#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

RankPrize* RankPrize::build(platform::Object* parent) {
    auto* p = MakeShell<RankPrize>(parent, "RankPrize");
    platform::Object* root = p->BuildPanel({860, 820}, I18NManager::Key("CONGRATULATIONS!"));
    // The glow is made before the crown because later siblings draw on top. Both are centred at y
    // 100, so the 520 glow shows as a rim around the 280 crown.
    UiFactory::MakeIcon(root, {"Glow", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {0, 100}, {520, 520}}});
    UiFactory::MakeIcon(root, {"Crown", "UI/crown", UiStyle::white, {{0.5f, 0.5f}, {0, 100}, {280, 280}}});
    UiFactory::MakeLabel(root, {.name = "Desc",
                                .text = I18NManager::Key("YOU WON THE CONTEST!"),
                                .localize = true,
                                .size = TextSize::Title,
                                .color = UiStyle::gold,
                                .place = {{0.5f, 0.5f}, {0, -110}, {760, 140}}});
    auto* ok =
        RunPopupFx::FadingButton(UiFactory::MakeButton(root, {.name = "Ok",
                                                              .sprite = UiStyle::buttonGreen,
                                                              .text = I18NManager::Key("OK"),
                                                              .localize = true,
                                                              .place = {{0.5f, 0.0f}, {0, 120}, {380, 140}},
                                                              .onClick = [p] { p->OnClose(); }}));
    p->buttons.btnOk = ok;
    p->texts.txtOk = ok->label;
    p->audioAction = RunPopupFx::AddAudio(&p->object(), "Sounds/reward");
    return p;
}

// Taps that arrive once the exit has begun are dropped, since IsOpen is already false then.
void RankPrize::OnClose() {
    if (IsOpen()) Hide();
}

}  // namespace Kestrow::Application
