/*
 * Runs a reward popup that credits diamonds part-way through its animation and then closes itself.
 * Show stores the amount and hands over to the base popup, while CustomShow starts the motions and
 * two timers, one for Payout and one for Hide. The owed_ flag is shared by the payout timer and
 * OnHide, so whichever comes first pays. CustomHide plays the exit and tells the owner once it has
 * ended.
 */
#include "application/ui/CurrencyPromotion.h"

#include <utility>
#include <vector>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/ui/PopupFx.h"
#include "application/ui/UiStyle.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using Ui::UiStyle;

CurrencyPromotion* CurrencyPromotion::build(platform::Object* parent) {
    platform::Object* o = parent->engine().createObject("CurrencyPromotion", parent);
    o->addComponent<platform::RectTransform>().stretch();
    auto& p = o->addComponent<CurrencyPromotion>();
    p.background = PopupFx::MakeBackdrop(o, "Background");
    p.CacheComponents();
    p.autocreate = false;
    o->setActive(false);
    PopupFx::RewardFace face = PopupFx::MakeRewardFace(o, p.background, I18NManager::Key("FREE DIAMONDS"));
    p.decoration1 = face.decoration1;
    p.decoration2 = face.decoration2;
    p.currency = face.currency;
    p.text = face.amount;
    p.displayCurrency = face.shower;
    p.audioAction = PopupFx::AddAudio(o, "Sounds/reward");
    return &p;
}

void CurrencyPromotion::Show(int v, std::function<void()> action, std::function<void()> finished) {
    if (v < 0) {
        LOG_WARN("diamond popup: refusing to pay a negative amount (%d)", v);
        v = 0;
    }
    if (states.create) {
        // Already paying another gift: this one is paid without its own show.
        LOG_INFO("diamond popup busy: paying %d diamonds directly", v);
        PayNow(v);
        if (finished) finished();
        return;
    }
    value = v;
    finished_ = std::move(finished);
    Popup::Show(std::move(action));
}

bool CurrencyPromotion::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    PopupFx::WhiteToDark(background);
    if (text) text->SetData(std::vector<int>{value});
    PopupFx::PopIn(currency, 0.5, 0.6, 1.0f, 1.0f);
    // Set before the timer that reads it. The payment falls at 0.5 s, just as the diamond starts
    // to pop in, and Hide follows at 2.0 s.
    owed_ = true;
    PopupFx::Later(this, 0.5, [this] { Payout(); });
    PopupFx::Glow(decoration1, 0.3);
    PopupFx::PopIn(decoration2, 0.2, 0.6, 1.0f, 1.0f);
    PopupFx::Later(this, 2.0, [this] { Hide(); });
    return true;
}

void CurrencyPromotion::Payout() {
    if (!owed_) return;
    // Cleared before paying so one showing credits once: if the 0.5 s timer has paid, the call
    // from OnHide finds nothing owed.
    owed_ = false;
    PopupFx::Shower(displayCurrency, 100, -600.0f, 600.0f, UiStyle::elasticAmplitude);
    PayNow(value);
    PopupFx::Play(audioAction);
}

void CurrencyPromotion::PayNow(int amount) {
    Controller* root = Controller::instance;
    if (root && root->dao) {
        root->dao->AddDiamond(amount);  // raises the diamond change the displays follow
        root->dao->Save();
    } else {
        LOG_ERROR("diamond popup: no hub record to pay %d diamonds to", amount);
    }
}

bool CurrencyPromotion::CustomHide() {
    // The 2 s timer can ask for a hide that is already under way; a second pass would restart the
    // exit and queue another OnHide.
    if (hiding_) return true;
    hiding_ = true;
    PopupFx::PopOut(background, 0.3, false);
    PopupFx::PopOut(decoration1, 0.0, false);
    PopupFx::PopOut(decoration2, 0.2, true);
    PopupFx::PopOut(currency, 0.2, true);
    // The background finishes last, at 0.3 s delay plus PopOut's 0.2 s fade, so 0.5 s lets each
    // exit end before Destroy. Change these times together.
    PopupFx::Later(this, 0.5, [this] {
        hiding_ = false;
        Destroy(true);
        OnHide();
    });
    return true;
}

void CurrencyPromotion::OnShow() {
    if (onOpen) onOpen();
    Popup::OnShow();
}

void CurrencyPromotion::OnHide() {
    Payout();  // closed early (Back): the diamonds are still the player's
    if (onClose) onClose();
    Popup::OnHide();
    // Moved out and cleared before the call, so a callback that shows this popup again can store a
    // new finished_ without losing it here.
    auto finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished();
}

}  // namespace Kestrow::Application
