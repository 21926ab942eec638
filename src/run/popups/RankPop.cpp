/*
 * Builds the contest invitation popup and keeps it on its description variant. build makes a
 * hidden shell and hangs both variants' labels on its panel, so the widgets stay in place between
 * showings. Show hands over to the base popup, and CustomShow then picks which labels are visible.
 * The OK button ends in OnClose, which starts the exit inherited from SlopePopup.
 */
#include "run/popups/RankPop.h"

#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

RankPop* RankPop::build(platform::Object* parent) {
    auto* p = MakeShell<RankPop>(parent, "RankPop");
    platform::Object* root = p->BuildPanel({860, 820}, I18NManager::Key("SCORE CONTEST"));
    UiFactory::MakeIcon(root, {"Trophy", "UI/trophy", UiStyle::white, {{0.5f, 0.5f}, {0, 120}, {260, 260}}});
    p->texts.desc =
        UiFactory::MakeLabel(root, {.name = "Desc",
                                    .text = I18NManager::Key("Play and reach the top to win a prize!"),
                                    .localize = true,
                                    .place = {{0.5f, 0.5f}, {0, -90}, {720, 140}}});
    // The rank labels share the description's area: Desc sits at y -90 with height 140, these at
    // -40 and -120. The two variants must therefore not be visible together, which CustomShow sees
    // to.
    p->texts.rankComeOn = UiFactory::MakeLabel(root, {.name = "RankComeOn",
                                                      .text = I18NManager::Key("RANK"),
                                                      .localize = true,
                                                      .place = {{0.5f, 0.5f}, {0, -40}, {720, 70}}});
    p->texts.rank = UiFactory::MakeLabel(root, {.name = "Rank",
                                                .text = "100",
                                                .size = TextSize::Title,
                                                .place = {{0.5f, 0.5f}, {-160, -120}, {300, 90}}});
    p->texts.score = UiFactory::MakeLabel(root, {.name = "Score",
                                                 .text = "0",
                                                 .size = TextSize::Title,
                                                 .place = {{0.5f, 0.5f}, {160, -120}, {300, 90}}});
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

// The argument is ignored and type becomes 0, so Show(2) and Show(0) look the same.
void RankPop::Show(int) {
    type = 0;
    Popup::Show();
}

// The base entrance runs first, then the labels are switched: the description on, the three rank
// labels off. This is repeated at each showing.
bool RankPop::CustomShow() {
    SlopePopup::CustomShow();
    if (texts.desc) texts.desc->Create(true);
    if (texts.rank) texts.rank->Destroy(false);
    if (texts.rankComeOn) texts.rankComeOn->Destroy(false);
    if (texts.score) texts.score->Destroy(false);
    return true;
}

// IsOpen turns false as soon as the exit begins, so a second tap on OK during it does nothing.
void RankPop::OnClose() {
    if (IsOpen()) Hide();
}

}  // namespace Kestrow::Application
