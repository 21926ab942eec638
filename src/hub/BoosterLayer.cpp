/*
 * Supplies what the shared RainBuffLayer needs to sell the speed rain. Time left and use count are
 * read from ParkingManager's data and a use goes to UseSpeedBuff, so the layer keeps no state of
 * its own.
 */
#include "hub/BoosterLayer.h"

#include "ads/UMConstants.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace Kestrow::Application {

BoosterLayer* BoosterLayer::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeFill(parent, "BoosterLayer");
    auto& p = o->addComponent<BoosterLayer>();
    // The title is looked up here, while the caption goes in through Key.
    p.Build(engine, I18NManager::Instance().GetValue("SPEED RAIN"), "UI/boost",
            I18NManager::Key("Balls earn twice as fast"));
    return &p;
}

float BoosterLayer::TimeLeft() const {
    return ParkingManager::Instance->Data().rainSpeedBuffTime;
}

int BoosterLayer::UseCount() const {
    return ParkingManager::Instance ? ParkingManager::Instance->Data().boosterBuffUseCount : 0;
}

void BoosterLayer::Use(float seconds) {
    ParkingManager::Instance->UseSpeedBuff(seconds);
}

int BoosterLayer::VideoType() const {
    return UMConstants::booster;
}

}  // namespace Kestrow::Application
