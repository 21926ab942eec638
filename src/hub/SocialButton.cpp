/*
 * Makes a button that opens a social page when tapped and pays a one-time gift on the first tap,
 * with an animated badge until then. The page opens from the click handler added in build, while
 * OnPointerClick deals with the gift. The stored key decides across sessions whether the gift is
 * still due, and badgeShown_ decides within one creation of the button, so OnCreate must have run
 * before a tap can pay.
 */
#include "hub/SocialButton.h"

#include <utility>

#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/PersistData.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiStyle.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Storage.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "hub/MergedController.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace Kestrow::Application {

using namespace Ui;
using platform::Ease;

namespace {
constexpr platform::Vec2 kBadgeSize{120, 64};
constexpr float kBadgeStartY = 35;
constexpr float kBadgeDrop = -100;  // the badge settles this far from its start
}  // namespace

SocialButton* SocialButton::build(platform::Object* parent, const ButtonDesc& desc, std::string key) {
    SocialButton* b = UiFactory::MakeButtonAs<SocialButton>(parent, desc);
    b->index = std::move(key);
    b->AddClick([] {
        if (Controller::instance && Controller::instance->adsManager)
            Controller::instance->adsManager->OpenFacebook();
    });
    // The badge rides on the button's top edge; it is a group of its own so that it fades whole.
    Node* badge = UiFactory::MakeIcon(
        &b->object(),
        {.name = "New", .sprite = "UI/badge_new", .place = {{0.5f, 1.0f}, {0, kBadgeStartY}, kBadgeSize}});
    UiFactory::MakeLabel(&badge->object(), {.name = "Label",
                                            .text = I18NManager::Key("NEW"),
                                            .localize = true,
                                            .size = TextSize::Caption,
                                            .color = UiStyle::white,
                                            .outline = true,
                                            .place = {{0.5f, 0.5f}, {0, 2}, kBadgeSize}});
    badge->object().addComponent<platform::CanvasGroup>();
    // The group is added before this call so that the node's cached components include it and
    // fades can use it. With autocreate off, the badge stays away until OnCreate finds the gift
    // unclaimed.
    badge->CacheComponents();
    badge->autocreate = false;
    b->background = badge;
    return b;
}

// An empty key never counts as rewarded, and OnPointerClick stores nothing for it.
bool SocialButton::Rewarded() const {
    return !index.empty() && Storage::GetBool(index);
}

void SocialButton::OnCreate() {
    UiButton::OnCreate();
    badgeShown_ = false;
    if (!background || Rewarded()) return;
    badgeShown_ = true;
    Node* n = background;
    n->Create(true);
    n->StopTweens(false);
    // The badge sits above the button's top edge and drops onto it.
    Node_Position::SetPosition(n, 0.0f, kBadgeStartY - kBadgeDrop);
    Node_Color::SetFade(n, 0.0f);
    const float a = UiStyle::elasticAmplitude;
    const float p = UiStyle::elasticPeriod;
    // Steps within a sequence follow one another, so the fade and the drop run as two sequences
    // side by side: each waits one second, then takes 0.6.
    n->Sequence(
        {Tweener_Delay::Delay(n, 1.0), Tweener_Color::Fade(n, 0.6, 1.0f).setEase(Ease::OutElastic, a, p)});
    n->Sequence({Tweener_Delay::Delay(n, 1.0),
                 Tweener_Move::MoveBy(n, 0.6, 0, kBadgeDrop).setEase(Ease::OutElastic, a, p)});
}

void SocialButton::OnPointerClick() {
    UiButton::OnPointerClick();
    if (!badgeShown_ || Rewarded()) return;
    badgeShown_ = false;
    if (Node* n = background) {
        // Ends an entrance that is still waiting or running, which would otherwise pull against
        // the exit. The badge is destroyed only after the move, when the equally long fade is done
        // as well.
        n->StopTweens(false);
        const float a = UiStyle::elasticAmplitude;
        const float p = UiStyle::elasticPeriod;
        n->Sequence({Tweener_Color::Fade(n, 0.6, 0.0f).setEase(Ease::InElastic, a, p)});
        n->Sequence({Tweener_Move::MoveBy(n, 0.6, 0, -kBadgeDrop).setEase(Ease::InElastic, a, p),
                     Tweener_Misc::Finish(n, [n] { n->Destroy(true); })});
    }
    // Remembered at once, so a second tap or a restart in the next half second pays nothing more.
    if (!index.empty()) {
        Storage::SetBool(index, true);
        Storage::Save();
    }
    CurrencyPromotion* promotion = controller ? controller->popups.currency.promotion : nullptr;
    // The popup is looked up at the tap but used half a second later. Without one, the gift goes
    // straight to the balance and is saved here.
    Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [promotion] {
                  if (promotion) {
                      promotion->Show(kGift, {});
                  } else if (Controller::instance && Controller::instance->dao) {
                      LOG_WARN("social gift without the diamond popup: paying %d diamonds directly", kGift);
                      Controller::instance->dao->AddDiamond(kGift);
                      Controller::instance->dao->Save();
                  }
              })});
}

void SocialButton::OnDestroy() {
    if (background) background->Destroy(true);
    UiButton::OnDestroy();
}

}  // namespace Kestrow::Application
