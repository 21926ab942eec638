/*
 * Presents an unlocked item as a gift or a plate picture, then hands a follow-up action on when
 * the player closes it. Show records the item type and the action before it opens the popup, since
 * CustomShow picks the picture by type and OnClose passes the action to Hide. The same nodes serve
 * every showing, so whatever depends on the type is set again each time. hiding_ keeps one exit
 * from being started twice.
 */
#include "run/popups/UnlockRandom.h"

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr platform::Color kPlateTint = platform::Color::hex(0x7CD6F2);
}

UnlockRandom* UnlockRandom::build(platform::Object* parent) {
    auto* p = MakeShell<UnlockRandom>(parent, "UnlockRandom");
    platform::Object* o = &p->object();
    p->decoration = UiFactory::MakeIcon(
        o, {"Decoration", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {0, 80}, {1000, 1000}}});
    // The gift is just the starting picture; CustomShow sets sprite and colour again for each
    // showing.
    p->element1 = UiFactory::MakeIcon(
        o, {"Element1", "UI/gift_big", UiStyle::white, {{0.5f, 0.5f}, {0, 80}, {420, 420}}});
    p->texts.title1 = UiFactory::MakeLabel(o, {.name = "Title1",
                                               .text = I18NManager::Key("NEW ITEM UNLOCKED!"),
                                               .localize = true,
                                               .size = TextSize::Title,
                                               .color = UiStyle::white,
                                               .place = {{0.5f, 0.5f}, {0, 560}, {960, 120}}});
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

void UnlockRandom::Show(int t, std::function<void()> action, bool currency) {
    // An unknown type is logged and still shown: type 3, for example, goes on with the gift
    // picture, and its action is kept like the others.
    if (t != kBall && t != kPlate) LOG_WARN("unlock popup: unknown item type %d, shown as a gift", t);
    hideAction = std::move(action);  // kept for OnClose
    index = 0;
    type = t;
    // The counters are saved before the popup opens, so the save does not wait for the player to
    // close it. Without a controller or counter the save is skipped and the popup still opens.
    if (currency) {
        Controller* root = Controller::instance;
        if (root && root->counter) root->counter->Save();
    }
    Popup::Show();
    RunPopupFx::Play(audioAction);
}

bool UnlockRandom::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    // A plate shows the track's plate picture; a ball (or anything else) the gift.
    if (element1) {
        // Sprite and colour are both written in either case. If the ball case left the colour
        // alone, a gift shown after a plate would keep the plate's tint.
        Node_Misc::ChangeSprite(element1, type == kPlate ? "UI/place" : "UI/gift_big");
        Node_Color::SetColor(element1, type == kPlate ? kPlateTint : platform::Color::white());
    }
    if (buttons.close) buttons.close->Create(true);
    RunPopupFx::UnlockEnter(background, decoration, texts.title1, element1, buttons.close);
    return true;
}

bool UnlockRandom::CustomHide() {
    // A second request while the exit runs is reported as handled and changes nothing.
    if (hiding_) return true;
    hiding_ = true;
    RunPopupFx::UnlockExit(background, decoration, texts.title1, element1, buttons.close);
    HideLater(0.5);
    return true;
}

void UnlockRandom::OnHide() {
    if (buttons.close) buttons.close->Destroy(false);
    SlopePopup::OnHide();
}

void UnlockRandom::OnClose() {
    // Taps that arrive when the popup is not open are dropped, so they do not pass the action to
    // Hide again.
    if (IsOpen()) Hide(hideAction);
}

}  // namespace Kestrow::Application
