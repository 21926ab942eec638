/*
 * Offers one level on every parked ball in exchange for a video and carries out that trade. build
 * wires the button to Video, OnOpened arms the offer again, and Video upgrades through
 * ParkingManager once ShowVideo reports success. The flags hasAd and inVideo_ together keep one
 * opening from paying twice.
 */
#include "hub/UpgradeAllBallLayer.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/entities/Button.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace Kestrow::Application {

UpgradeAllBallLayer* UpgradeAllBallLayer::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeFill(parent, "UpgradeAllBallLayer");
    auto& p = o->addComponent<UpgradeAllBallLayer>();
    p.backgroundAlpha = 0.8f;
    p.rootStartY = 600;
    p.rootMoveY = -560;
    auto& i18n = I18NManager::Instance();
    platform::Object* root = p.BuildFrame(engine, {860, 760}, i18n.GetValue("UPGRADE ALL BALLS"));
    Ui::UiFactory::MakeIcon(root, {.name = "Glow",
                                   .sprite = Ui::UiStyle::glow,
                                   .color = Ui::UiStyle::gold,
                                   .place = {{0.5f, 0.5f}, {0, 180}, {260, 260}}});
    Ui::UiFactory::MakeIcon(
        root, {.name = "Arrow", .sprite = "UI/arrow_up", .place = {{0.5f, 0.5f}, {0, 180}, {130, 130}}});
    Ui::UiFactory::MakeText(root, "Desc", {0, 10}, {720, 160}, 48,
                            i18n.GetValue("Raise every parked ball by one level"));
    p.buttons.btnFree = Ui::UiFactory::MakePlainButton(root, "Video", {0, -200}, {420, 130},
                                                       "UI/button_green", i18n.GetValue("FREE"));
    Ui::UiVideoIcon::Add(&p.buttons.btnFree->object());
    // p is itself a reference, so this capture refers to the component and stays usable after
    // build returns.
    p.buttons.btnFree->AddClick([&p] { p.Video(); });
    return &p;
}

void UpgradeAllBallLayer::OnOpened() {
    // Without this reset a reward taken in an earlier opening would make Video return at once.
    hasAd = false;
    inVideo_ = false;
}

void UpgradeAllBallLayer::Video() {
    if (hasAd || inVideo_) return;
    inVideo_ = true;
    ShowVideo([this](bool ok) {
        inVideo_ = false;
        if (!ok) {
            // A failed video upgrades nothing; the popup closes from the callback given to Shake.
            Shake(buttons.btnFree, [this] { Hide(); });
            return;
        }
        // Marked before the upgrade and Hide, so further taps during closing are ignored.
        hasAd = true;
        if (ParkingManager::Instance) ParkingManager::Instance->UpgradeAllBall();
        VideoEvent(UMConstants::upgradeAllBall);
        Hide();
    });
}

}  // namespace Kestrow::Application
