/*
 * Gives a fixed present of diamonds and offers a second one for a video. Show stores the type and
 * CustomShow branches on it: FIRST offers both buttons, SECOND has none and closes by itself. In
 * both cases a timer calls Payout after 0.5 s, and OnHide calls it again in case the popup closed
 * earlier, with owed_ making sure that one showing pays once. A successful video in OnAction ends
 * the first present by hand and reopens the same popup as SECOND, so a doubled gift is two
 * separate payments of 50, 100 in all.
 */
#include "run/popups/CurrencyPresent.h"

#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

// The shared reward face supplies the gem, glows, amount and shower; the two buttons are added on
// top. Their handlers capture the popup itself, and FadingButton prepares them for the fades in
// CustomShow and CustomHide.
CurrencyPresent* CurrencyPresent::build(platform::Object* parent) {
    auto* p = MakeShell<CurrencyPresent>(parent, "CurrencyPresent");
    platform::Object* o = &p->object();
    RunPopupFx::RewardFace face = RunPopupFx::MakeRewardFace(o, p->background, I18NManager::Key("FREE GIFT"));
    p->decoration1 = face.decoration1;
    p->decoration2 = face.decoration2;
    p->currency = face.currency;
    p->texts.currency = face.amount;
    p->displayCurrency = face.shower;
    UiButton* doubled = UiFactory::MakeButton(o, {.name = "Action",
                                                  .sprite = UiStyle::buttonOrange,
                                                  .text = I18NManager::Key("CLAIM x2"),
                                                  .localize = true,
                                                  .place = {{0.5f, 0.0f}, {0, 280}, {520, 150}},
                                                  .onClick = [p] { p->OnAction(); }});
    UiVideoIcon::Add(&doubled->object());  // the double is a video
    p->buttons.action = RunPopupFx::FadingButton(doubled);
    p->buttons.close =
        RunPopupFx::FadingButton(UiFactory::MakeButton(o, {.name = "Close",
                                                           .sprite = UiStyle::buttonBlue,
                                                           .text = I18NManager::Key("OK"),
                                                           .localize = true,
                                                           .place = {{0.5f, 0.0f}, {0, 230}, {360, 120}},
                                                           .onClick = [p] { p->OnClose(); }}));
    p->audioAction = RunPopupFx::AddAudio(o, "Sounds/reward");
    return p;
}

// The type must be stored before Popup::Show, because CustomShow reads it to choose the buttons.
void CurrencyPresent::Show(Type t) {
    type = t;
    Popup::Show();
}

// Arms one payment and starts the motion. Clearing hiding_ and inVideo_ matters because the same
// object is shown again, even directly from OnAction for the second present.
bool CurrencyPresent::CustomShow() {
    hiding_ = false;
    inVideo_ = false;
    Create(true);
    OnShow();
    RunPopupFx::WhiteToDark(background);
    if (texts.currency) texts.currency->SetData(std::vector<int>{kDiamonds});
    RunPopupFx::PopIn(currency, 0.5, 0.6, 1.0f, 1.0f);
    // Set before the timer is queued, and also what lets OnHide pay if the popup closes within the
    // first 0.5 s.
    owed_ = true;
    RunPopupFx::Later(this, 0.5, [this] { Payout(); });
    RunPopupFx::Glow(decoration1, 0.3);
    RunPopupFx::PopIn(decoration2, 0.2, 0.6, 1.0f, 1.0f);
    Kestrow::Entities::Button* action = buttons.action;
    Kestrow::Entities::Button* close = buttons.close;
    if (type == Type::FIRST) {
        if (action) {
            action->Create(true);
            action->StopTweens(false);
            // Both buttons may have been moved by an earlier slide, so each starts again from the
            // place given in build.
            Node_Position::SetPosition(action, 0.0f, 280.0f);
            Node_Color::SetFade(action, 0.0f);
            action->SetInteractions(true);
            RunPopupFx::SlideFade(action, 1.5, 0.6, 0.0f, 200.0f, 1.0f, false);
        }
        if (close) {
            close->Create(true);
            close->StopTweens(false);
            Node_Position::SetPosition(close, 0.0f, 230.0f);
            Node_Color::SetFade(close, 0.0f);
            // OK stays locked until 2.0 + 0.6 = 2.6 s, when its fade-in is over, so the video
            // offer is seen first.
            close->SetInteractions(false);
            RunPopupFx::SlideFade(close, 2.0, 0.6, 0.0f, 0.0f, 1.0f, false);
            RunPopupFx::Later(close, 2.6, [close] { close->SetInteractions(true); });
        }
    } else {
        // The second present has nothing to choose: no buttons, and it hides itself after 2 s,
        // well after the payment at 0.5 s.
        if (action) action->Destroy(false);
        if (close) close->Destroy(false);
        RunPopupFx::Later(this, 2.0, [this] { Hide(); });
    }
    return true;
}

// Clears owed_ first, so the timer and OnHide together pay 50 once. The sum goes straight to the
// hub record and is saved at once; without a record it is only logged, and the shower and sound
// still play.
void CurrencyPresent::Payout() {
    if (!owed_) return;
    owed_ = false;
    RunPopupFx::Shower(displayCurrency, 100, -600.0f, 600.0f, UiStyle::elasticAmplitude);
    Controller* root = Controller::instance;
    if (root && root->dao) {
        root->dao->AddDiamond(kDiamonds);
        root->dao->Save();
    } else {
        LOG_ERROR("present: no hub record to pay %d diamonds to", kDiamonds);
    }
    RunPopupFx::Play(audioAction);
}

bool CurrencyPresent::CustomHide() {
    // A second hide during the exit changes nothing, so the motion and the HideLater timer start
    // once.
    if (hiding_) return true;
    hiding_ = true;
    RunPopupFx::PopOut(background, 0.3, false);
    RunPopupFx::PopOut(decoration1, 0.0, false);
    RunPopupFx::PopOut(decoration2, 0.2, true);
    RunPopupFx::PopOut(currency, 0.2, true);
    if (Kestrow::Entities::Button* close = buttons.close) {
        // Both buttons are locked for the exit, so a late tap cannot start a video or another hide
        // while they slide away.
        close->SetInteractions(false);
        close->StopTweens(false);
        RunPopupFx::SlideFade(close, 0.0, 0.2, 0.0f, -100.0f, 0.0f, true);
    }
    if (Kestrow::Entities::Button* action = buttons.action) {
        action->SetInteractions(false);
        action->StopTweens(false);
        RunPopupFx::SlideFade(action, 0.1, 0.2, 0.0f, -100.0f, 0.0f, true);
    }
    HideLater(0.5);
    return true;
}

void CurrencyPresent::OnHide() {
    Payout();  // closed before the shower: the diamonds are still the player's
    if (buttons.action) buttons.action->Destroy(false);
    if (buttons.close) buttons.close->Destroy(false);
    SlopePopup::OnHide();
}

// Works only on an open FIRST present with no video running, so a double tap cannot start two
// videos and the second present cannot be doubled again.
void CurrencyPresent::OnAction() {
    if (!IsOpen() || type != Type::FIRST || inVideo_) return;
    inVideo_ = true;
    RunPopupFx::ShowVideo([this](bool ok) {
        // Cleared before the result is checked, so after a failed video the button can be tapped
        // again.
        inVideo_ = false;
        if (!ok || !IsOpen()) return;
        // Straight to the bonus: no exit motion between the two.
        Payout();
        // This path skips Hide and CustomHide, so the popup is stopped, destroyed and given its
        // OnHide by hand. The Payout inside OnHide finds owed_ already false. Show must come last,
        // since it sets owed_ again for the second 50.
        StopTweens(false);
        Destroy(true);
        OnHide();
        RunPopupFx::VideoEvent(UMConstants::doubleGift);
        Show(Type::SECOND);
    });
}

void CurrencyPresent::OnClose() {
    if (IsOpen()) Hide([] {});
}

}  // namespace Kestrow::Application
