/*
 * Offers a ball of a given level for a video, with a glowing light behind it. Show opens the offer
 * with a target and no original ball, Grant has the manager add the ball, and OnHide lets the
 * timed gift boxes fall again.
 */
#include "hub/GetBigBall.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/misc/KsBall.h"
#include "application/ui/PopupFx.h"
#include "application/ui/UiFactory.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;

GetBigBall* GetBigBall::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = UiFactory::MakeRect(parent, "GetBigBall", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<GetBigBall>();
    p.rootStartY = 600;
    p.rootMoveY = -560;
    platform::Object* root = p.BuildOffer(engine, I18NManager::Key("BIG BALL"),
                                          I18NManager::Key("Watch a video for a big ball"), false);
    // BuildOffer has to run first: it returns the root that the light is put under, and the light
    // then takes the ball's sibling index to slip in behind it.
    p.imgLight = UiFactory::MakeIcon(root, {.name = "Light",
                                            .sprite = UiStyle::glow,
                                            .color = UiStyle::gold,
                                            .place = {{0.5f, 0.5f}, {0, 95}, {620, 620}}});
    // Behind the ball, over the panel.
    if (p.target.node)
        p.imgLight->object().transform().setSiblingIndex(p.target.node->object().transform().siblingIndex());
    return &p;
}

void GetBigBall::Show(Misc::KsBall* to) {
    Open(nullptr, to);
}

void GetBigBall::OnOpened() {
    BallOfferPopup::OnOpened();
    PopupFx::Glow(imgLight, 0.3);
}

void GetBigBall::OnHide() {
    // Gift boxes fall again (the offer held them back).
    if (ParkingManager::Instance) ParkingManager::Instance->inUpdateBoxAd = false;
    BallOfferPopup::OnHide();
}

// Without a manager or a target this does nothing, so Show must have been given a ball for the
// video to pay out.
void GetBigBall::Grant() {
    if (ParkingManager::Instance && ballTarget) ParkingManager::Instance->BuyNewBallByAd(ballTarget->level);
}

int GetBigBall::VideoReason() const {
    return UMConstants::getBigBall;
}

}  // namespace Kestrow::Application
