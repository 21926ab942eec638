/*
 * Offers free gold in two ways: Collect adds the shown amount and Video adds five times as much,
 * then both let the gold fly and close the popup.
 */
#include "hub/GetGold.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/MoneyFormat.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

namespace {
// Must match the x5 on the button; with num at 200 the video pays 1000.
constexpr int kVideoTimes = 5;
}  // namespace

GetGold* GetGold::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "GetGold", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<GetGold>();
    p.rootMoveY = -260;
    p.BuildGift(engine, I18NManager::Key("FREE GOLD"), Ui::UiStyle::coin, I18NManager::Key("CLAIM x5"),
                I18NManager::Key("CLAIM"));
    p.buttons.btnFree->AddClick([&p] { p.Video(); });
    p.buttons.btnCollect->AddClick([&p] { p.Collect(); });
    return &p;
}

void GetGold::Show(double gold) {
    // Zero, negative and NaN amounts all become 0, as gold > 0 is false for each.
    num = gold > 0 ? gold : 0;
    Popup::Show();
}

void GetGold::OnOpened() {
    GiftPopup::OnOpened();
    if (texts.desc) texts.desc->SetText("+ " + MoneyFormat::Default(num));
}

void GetGold::Collect() {
    if (busy_ || !IsOpen()) return;
    // Set before the gold is added, so a second tap while the popup is closing is turned away by
    // the check above and does not pay twice.
    busy_ = true;
    if (ParkingManager::Instance) ParkingManager::Instance->AddGold(num);
    FlyGoldThenClose();
}

void GetGold::Video() {
    VideoThen([this] {
        if (ParkingManager::Instance) ParkingManager::Instance->AddGold(num * kVideoTimes);
        VideoEvent(UMConstants::getGold);
        FlyGoldThenClose();
    });
}

}  // namespace Kestrow::Application
