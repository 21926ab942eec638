/*
 * Offers gold that is paid after a video, at ten times the amount on show. Show stores the base
 * amount, OnOpened prints it and sets the button pulsing, and Video adds the gold and closes the
 * popup.
 */
#include "hub/GetGoldVideoLayer.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/ads/AdServices.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

namespace {
// Goes with the x10 on the button: the text shows num as it is, so 500 on screen pays 5000.
constexpr int kVideoTimes = 10;
}  // namespace

GetGoldVideoLayer* GetGoldVideoLayer::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "GetGoldVideoLayer", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<GetGoldVideoLayer>();
    p.rootMoveY = -260;
    p.BuildGift(engine, I18NManager::Key("FREE GOLD"), Ui::UiStyle::coin, I18NManager::Key("CLAIM x10"), {});
    p.buttons.btnFree->AddClick([&p] { p.Video(); });
    return &p;
}

void GetGoldVideoLayer::Show(double gold) {
    num = gold > 0 ? gold : 0;
    Popup::Show();
}

void GetGoldVideoLayer::OnOpened() {
    GiftPopup::OnOpened();
    platform::analytics().record(UMConstants::screenFlyVideoGold, {{"value", 0}});
    if (texts.desc) texts.desc->SetText(MoneyFormat::Default(num));
    Node* b = buttons.btnFree;
    if (!b) return;
    // The pulse below loops without end, so one from an earlier opening is stopped first, and the
    // scale is reset because it may have been caught in mid swing.
    b->StopTweens(false);
    Node_Scale::SetScale(b, 1.0f);
    // Three ever smaller swings: a 0.5 s wait, six steps of 0.2 s and a 1 s rest make a round of
    // 2.7 s.
    b->Sequence({Tweener_Delay::Delay(b, 0.5), Tweener_Scale::Scale(b, 0.2, 1.3f),
                 Tweener_Scale::Scale(b, 0.2, 0.9f), Tweener_Scale::Scale(b, 0.2, 1.2f),
                 Tweener_Scale::Scale(b, 0.2, 0.95f), Tweener_Scale::Scale(b, 0.2, 1.1f),
                 Tweener_Scale::Scale(b, 0.2, 1.0f), Tweener_Delay::Delay(b, 1),
                 Tweener_Misc::Loops(b, -1, platform::LoopType::Restart)});
}

void GetGoldVideoLayer::Video() {
    VideoThen([this] {
        if (ParkingManager::Instance) ParkingManager::Instance->AddGold(num * kVideoTimes);
        VideoEvent(UMConstants::getGold);
        FlyGoldThenClose();
    });
}

}  // namespace Kestrow::Application
