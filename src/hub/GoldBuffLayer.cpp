/*
 * Fills in the gold version of the rain buff popup: its title, picture and text, where the
 * remaining time and use count are read, and how a use is applied. The state lives in
 * ParkingManager's data, and this class keeps none of its own. TimeLeft and Use need a
 * ParkingManager instance to exist, while UseCount and OnVideoUsed also work without one.
 */
#include "hub/GoldBuffLayer.h"

#include "ads/UMConstants.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

GoldBuffLayer* GoldBuffLayer::build(platform::Engine& engine, platform::Object* parent) {
    // The batch object lives until the function returns, so the component and its whole layout are
    // built within it.
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeFill(parent, "GoldBuffLayer");
    auto& p = o->addComponent<GoldBuffLayer>();
    p.Build(engine, I18NManager::Instance().GetValue("GOLD RAIN"), Ui::UiStyle::coin,
            I18NManager::Key("Double gold from every ball"));
    return &p;
}

void GoldBuffLayer::OnOpened() {
    platform::analytics().record(UMConstants::screenGoldBuff, {{"value", 0}});
    RainBuffLayer::OnOpened();
}

float GoldBuffLayer::TimeLeft() const {
    return ParkingManager::Instance->Data().rainMoneyBuffTime;
}

int GoldBuffLayer::UseCount() const {
    // Without a manager the count reads as zero, the same as a buff not used yet.
    return ParkingManager::Instance ? ParkingManager::Instance->Data().goldBuffUseCount : 0;
}

void GoldBuffLayer::Use(float seconds) {
    ParkingManager::Instance->UseDoubleBuff(seconds);
}

int GoldBuffLayer::VideoType() const {
    return UMConstants::goldBuff;
}

void GoldBuffLayer::OnVideoUsed() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (mgr && mgr->hooks.hideHamster) mgr->hooks.hideHamster();
}

}  // namespace Kestrow::Application
