/*
 * Pays a caller's sum of diamonds in a popup that needs no tap. Show checks and stores the value,
 * CustomShow plays the reward face and queues two timers, payment at 0.5 s and hiding at 2.0 s.
 * OnHide calls Payout as well, so an early close still pays, and owed_ keeps the two calls from
 * paying twice.
 */
#include "run/popups/CurrencyPromotion.h"

#include <vector>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

// Uses the shared reward face and adds no buttons; the timer in CustomShow closes the popup.
CurrencyPromotion* CurrencyPromotion::build(platform::Object* parent) {
    auto* p = MakeShell<CurrencyPromotion>(parent, "CurrencyPromotion");
    platform::Object* o = &p->object();
    RunPopupFx::RewardFace face =
        RunPopupFx::MakeRewardFace(o, p->background, I18NManager::Key("FREE DIAMONDS"));
    p->decoration1 = face.decoration1;
    p->decoration2 = face.decoration2;
    p->currency = face.currency;
    p->text = face.amount;
    p->displayCurrency = face.shower;
    p->audioAction = RunPopupFx::AddAudio(o, "Sounds/reward");
    return p;
}

// The value is stored before Popup::Show because CustomShow prints it. A negative sum, say -5,
// becomes 0: the popup still plays and runs its action, but takes nothing from the player.
void CurrencyPromotion::Show(int v, std::function<void()> action) {
    if (v < 0) {
        LOG_WARN("diamond popup: refusing to pay a negative amount (%d)", v);
        v = 0;
    }
    value = v;
    Popup::Show(std::move(action));
}

bool CurrencyPromotion::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    RunPopupFx::WhiteToDark(background);
    if (text) text->SetData(std::vector<int>{value});
    RunPopupFx::PopIn(currency, 0.5, 0.6, 1.0f, 1.0f);
    // Marks this showing as unpaid; Payout clears it.
    owed_ = true;
    RunPopupFx::Later(this, 0.5, [this] { Payout(); });
    RunPopupFx::Glow(decoration1, 0.3);
    RunPopupFx::PopIn(decoration2, 0.2, 0.6, 1.0f, 1.0f);
    // The exit motion then takes another 0.5 s through HideLater, so the popup is up for about 2.5
    // s.
    RunPopupFx::Later(this, 2.0, [this] { Hide(); });
    return true;
}

// The first call pays and later ones return at once. The record is saved in the same step, so the
// diamonds do not wait for some later save.
void CurrencyPromotion::Payout() {
    if (!owed_) return;
    owed_ = false;
    RunPopupFx::Shower(displayCurrency, 100, -600.0f, 600.0f, UiStyle::elasticAmplitude);
    Controller* root = Controller::instance;
    if (root && root->dao) {
        root->dao->AddDiamond(value);  // raises the diamond change the displays follow
        root->dao->Save();
    } else {
        LOG_ERROR("diamond popup: no hub record to pay %d diamonds to", value);
    }
    RunPopupFx::Play(audioAction);
}

bool CurrencyPromotion::CustomHide() {
    // Hide can come from the timer or from outside; only the first call starts the exit.
    if (hiding_) return true;
    hiding_ = true;
    RunPopupFx::PopOut(background, 0.3, false);
    RunPopupFx::PopOut(decoration1, 0.0, false);
    RunPopupFx::PopOut(decoration2, 0.2, true);
    RunPopupFx::PopOut(currency, 0.2, true);
    HideLater(0.5);
    return true;
}

void CurrencyPromotion::OnHide() {
    // Does nothing when the timer has already paid; otherwise the sum is paid here.
    Payout();
    SlopePopup::OnHide();
}

}  // namespace Kestrow::Application
