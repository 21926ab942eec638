/*
 * Offers to lift a freshly merged ball to a higher level for a video. Show keeps the place and
 * passes both balls to the offer; Grant later uses that place and the target's level to make the
 * change through the manager.
 */
#include "hub/GetNewBallLevel.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiFactory.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

GetNewBallLevel* GetNewBallLevel::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "GetNewBallLevel", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<GetNewBallLevel>();
    p.BuildOffer(engine, I18NManager::Key("NEW BALL"), I18NManager::Key("Watch a video to skip ahead"), true);
    return &p;
}

void GetNewBallLevel::Show(ParkingPlace* at, Misc::KsBall* from, Misc::KsBall* to) {
    // Kept for Grant, which takes no arguments and has no other way to know which place to change.
    place = at;
    Open(from, to);
}

void GetNewBallLevel::Grant() {
    if (ParkingManager::Instance && ballTarget)
        ParkingManager::Instance->GetNewBallLevel(place, ballTarget->level);
}

int GetNewBallLevel::VideoReason() const {
    return UMConstants::getNewBallLevel;
}

}  // namespace Kestrow::Application
