/*
 * Offers a better ball for a video and, when granted, has the manager place the target ball for
 * free. build lays out the offer frame, Show hands both balls to Open, and Grant works on the
 * target ball.
 */
#include "hub/NewBallUpgrade.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiFactory.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

NewBallUpgrade* NewBallUpgrade::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "NewBallUpgrade", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<NewBallUpgrade>();
    p.BuildOffer(engine, I18NManager::Key("BETTER BALL"),
                 I18NManager::Key("Watch a video for the better ball"), true);
    return &p;
}

void NewBallUpgrade::Show(Misc::KsBall* from, Misc::KsBall* to) {
    Open(from, to);
}

void NewBallUpgrade::Grant() {
    // No gold is taken, but an empty place is still needed; without one the manager only shows its
    // no-place notice.
    if (ParkingManager::Instance && ballTarget) ParkingManager::Instance->BuyNewBallByAd(ballTarget->level);
}

int NewBallUpgrade::VideoReason() const {
    return UMConstants::newBallUpgrade;
}

}  // namespace Kestrow::Application
