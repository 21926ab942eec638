/*
 * Provides the shell, the titled panel and the default motions for the run's popups. MakeShell
 * creates the object and leaves it inactive, and a popup's build then adds its widgets. CustomShow
 * activates it and drops the panel in; CustomHide plays the exit and leaves the actual hiding to a
 * timer. The flag hiding_ covers the time between the two, when the popup is still created but no
 * longer counts as open.
 */
#include "run/popups/SlopePopup.h"

#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using platform::Ease;
using namespace Ui;

platform::Object* SlopePopup::makeShellObject(platform::Object* parent, std::string name) {
    platform::Object* o = parent->engine().createObject(std::move(name), parent);
    o->addComponent<platform::RectTransform>().stretch();
    return o;
}

// The backdrop is made first, so panels added later draw over it.
void SlopePopup::initShell() {
    background = RunPopupFx::MakeBackdrop(&object(), "Background");
    CacheComponents();
    autocreate = false;
    object().setActive(false);
}

// The panel is placed where DropIn ends: 300 + (-260) = 40 with the default values.
platform::Object* SlopePopup::BuildPanel(platform::Vec2 size, std::string_view titleKey) {
    Node* panel = UiFactory::MakePanel(&object(), {"Root",
                                                   UiStyle::panelPopup,
                                                   UiStyle::white,
                                                   true,
                                                   {{0.5f, 0.5f}, {0, rootStartY + rootMoveY}, size}});
    // The CanvasGroup has to be there before CacheComponents runs, so that the cache is taken with
    // it in place.
    panel->object().addComponent<platform::CanvasGroup>();
    panel->CacheComponents();
    rootNode = panel;
    platform::Object* root = &panel->object();
    UiFactory::MakePanel(
        root, {"Ribbon", "UI/title_1", UiStyle::white, false, {{0.5f, 1.0f}, {0, 0}, {size.x - 140, 150}}});
    UiFactory::MakeLabel(root, {.name = "Title",
                                .text = std::string(titleKey),
                                .localize = true,
                                .size = TextSize::Title,
                                .color = UiStyle::white,
                                .place = {{0.5f, 1.0f}, {0, 6}, {size.x - 200, 110}}});
    return root;
}

// OnShow runs before the motion starts, not when it has finished.
bool SlopePopup::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    DropIn();
    return true;
}

// A repeated call during the exit returns early, so only one timer is started and OnHide runs once
// for each exit.
bool SlopePopup::CustomHide() {
    if (hiding_) return true;
    hiding_ = true;
    RiseOut();
    HideLater(0.5);
    return true;
}

// The move is relative, so the panel is put back at rootStartY first; this also undoes the 100
// that RiseOut adds. rootMoveY is negative by default, so the panel comes down from 300 to 40.
// Move and fade are separate sequences so that they overlap.
void SlopePopup::DropIn() {
    const float a = UiStyle::elasticAmplitude;
    const float p = UiStyle::elasticPeriod;
    if (background) {
        background->StopTweens(false);
        Node_Color::SetColor(background, 0.0f, 0.0f, 0.0f, 0.0f);
        background->Sequence(
            {Tweener_Delay::Delay(background, 0.05), Tweener_Color::Fade(background, 0.3, 0.8f)});
    }
    if (rootNode) {
        rootNode->StopTweens(false);
        Node_Position::SetPositionY(rootNode, rootStartY);
        Node_Color::SetFade(rootNode, 0.0f);
        rootNode->Sequence(
            {Tweener_Move::MoveBy(rootNode, 0.3, 0.0f, rootMoveY).setEase(Ease::InElastic, a, p)});
        rootNode->Sequence({Tweener_Color::Fade(rootNode, 0.3, 1.0f).setEase(Ease::InElastic, a, p)});
    }
}

// The panel leaves upwards by 100, from 40 to 140 by default. The longest part is the background,
// 0.1 + 0.2 = 0.3 s, which fits in the 0.5 s that CustomHide waits.
void SlopePopup::RiseOut() {
    const float a = UiStyle::elasticAmplitude;
    const float p = UiStyle::elasticPeriod;
    if (background) {
        background->StopTweens(false);
        background->Sequence({Tweener_Delay::Delay(background, 0.1),
                              Tweener_Color::Fade(background, 0.2, 0.0f).setEase(Ease::InElastic, a, p)});
    }
    if (rootNode) {
        rootNode->StopTweens(false);
        rootNode->Sequence(
            {Tweener_Move::MoveBy(rootNode, 0.2, 0.0f, 100.0f).setEase(Ease::InElastic, a, p)});
        rootNode->Sequence({Tweener_Color::Fade(rootNode, 0.2, 0.0f).setEase(Ease::InElastic, a, p)});
    }
}

// hiding_ is cleared before OnHide, so the hook finds the popup ready for its next showing.
void SlopePopup::HideLater(double delay) {
    RunPopupFx::Later(this, delay, [this] {
        hiding_ = false;
        Destroy(true);
        OnHide();
    });
}

}  // namespace Kestrow::Application
