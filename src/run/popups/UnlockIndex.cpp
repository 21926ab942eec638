/*
 * Presents a newly won ball with a glow, a turning view, its name and a reward sound, and hands a
 * follow-up action on when the player closes it. Show stores the ball and the action first,
 * because CustomShow reads the ball and OnClose passes the action to Hide. Entrance and exit work
 * on the same five nodes, and hiding_ marks an exit that has begun. The ball is kept by pointer,
 * so it must live as long as the popup may read it.
 */
#include "run/popups/UnlockIndex.h"

#include <string>

#include "application/I18NManager.h"
#include "application/misc/BallName.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Misc.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/assets/Resources.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

UnlockIndex* UnlockIndex::build(platform::Object* parent) {
    auto* p = MakeShell<UnlockIndex>(parent, "UnlockIndex");
    platform::Object* o = &p->object();
    p->decoration = UiFactory::MakeIcon(
        o, {"Decoration", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {0, 80}, {1000, 1000}}});
    p->element1 = UiFactory::MakeGroup(o, "Element1", {{0.5f, 0.5f}, {0, 80}, {480, 480}});
    p->ballView = UiBallView::Make(&p->element1->object(), "Ball", {{0.5f, 0.5f}, {0, 0}, {420, 420}});
    p->texts.title1 = UiFactory::MakeLabel(o, {.name = "Title1",
                                               .text = I18NManager::Key("NEW BALL UNLOCKED!"),
                                               .localize = true,
                                               .size = TextSize::Title,
                                               .color = UiStyle::white,
                                               .place = {{0.5f, 0.5f}, {0, 560}, {960, 120}}});
    // As a child of the ball's group, the name moves along when the group enters or leaves. It
    // hangs 70 below the bottom edge of its parent.
    p->texts.name = UiFactory::MakeLabel(p->element1 ? &p->element1->object() : o,
                                         {.name = "Name",
                                          .text = "",
                                          .size = TextSize::Title,
                                          .color = UiStyle::gold,
                                          .place = {{0.5f, 0.0f}, {0, -70}, {800, 110}}});
    p->buttons.close =
        RunPopupFx::FadingButton(UiFactory::MakeButton(o, {.name = "Close",
                                                           .sprite = UiStyle::buttonGreen,
                                                           .text = I18NManager::Key("OK"),
                                                           .localize = true,
                                                           .place = {{0.5f, 0.5f}, {0, -560}, {400, 140}},
                                                           .onClick = [p] { p->OnClose(); }}));
    p->audioAction = RunPopupFx::AddAudio(o, "Sounds/reward");
    return p;
}

void UnlockIndex::Show(const Misc::KsBall* ball, std::function<void()> action) {
    // A missing ball is logged, not refused: returning here would also drop the action that the
    // caller is waiting for.
    if (!ball) LOG_WARN("unlock popup: no ball to show, the celebration goes on without a picture");
    item = ball;
    hideAction = std::move(action);  // kept for OnClose
    Popup::Show();
    RunPopupFx::Play(audioAction);
}

bool UnlockIndex::CustomShow() {
    // A flag left over from an earlier exit would make the next CustomHide return before it starts
    // anything.
    hiding_ = false;
    Create(true);
    OnShow();
    if (element1) {
        if (item && ballView) {
            ballView->SetBall(item);
            ballView->Spin();
        }
        // With no ball the label is emptied, so a name from an earlier showing does not stay.
        if (texts.name) texts.name->SetText(item ? Misc::BallName::Text(*item) : std::string());
    }
    if (buttons.close) buttons.close->Create(true);
    RunPopupFx::UnlockEnter(background, decoration, texts.title1, element1, buttons.close);
    return true;
}

bool UnlockIndex::CustomHide() {
    // A repeated request during the exit counts as handled; it neither restarts the animation nor
    // schedules a second hide.
    if (hiding_) return true;
    hiding_ = true;
    RunPopupFx::UnlockExit(background, decoration, texts.title1, element1, buttons.close);
    HideLater(0.5);
    return true;
}

void UnlockIndex::OnHide() {
    // The button was created on its own in CustomShow, so it is taken down on its own too, before
    // the base class finishes.
    if (buttons.close) buttons.close->Destroy(false);
    SlopePopup::OnHide();
}

void UnlockIndex::OnClose() {
    if (IsOpen()) Hide(hideAction);
}

}  // namespace Kestrow::Application
