/*
 * Shows the gold earned while away and pays it out once per showing, either as it stands on the
 * plain button or five times over for a video. Show stores the amount and opens the popup,
 * OnOpened resets the click state and fills in the texts, and both buttons end in Pay, which
 * credits the manager and hides the popup.
 */
#include "hub/OfflineLayer.h"

#include <string>

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/MoneyFormat.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Kestrow::Application {

OfflineLayer* OfflineLayer::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeFill(parent, "OfflineLayer");
    auto& p = o->addComponent<OfflineLayer>();
    auto& i18n = I18NManager::Instance();
    platform::Object* root = p.BuildFrame(engine, {860, 900}, i18n.GetValue("WELCOME BACK"));
    platform::Object* glow = Ui::UiFactory::MakeRect(root, "Glow", {0, 127}, {360, 360});
    Ui::UiFactory::AddImage(glow, "UI/glow").color = platform::Color{1.0f, 0.92f, 0.55f, 0.9f};
    platform::Object* coin = Ui::UiFactory::MakeRect(root, "Coin", {0, 127}, {170, 170});
    Ui::UiFactory::AddImage(coin, "UI/coin");
    p.texts.desc = Ui::UiFactory::MakeText(root, "Desc", {0, -20}, {700, 100}, 72, "0");
    platform::Object* badge = Ui::UiFactory::MakeRect(root, "Badge", {230, 127}, {150, 90});
    Ui::UiFactory::AddImage(badge, "UI/badge_red");
    auto& badgeNode = badge->addComponent<Node>();
    badgeNode.autocreate = true;
    p.nodeBadge = &badgeNode;
    p.txtBadge = Ui::UiFactory::MakeText(badge, "Label", {0, 0}, {150, 90}, 48, "x5");
    p.buttons.btnFree = Ui::UiFactory::MakePlainButton(root, "Video", {0, -220}, {420, 130},
                                                       "UI/button_green", i18n.GetValue("CLAIM") + " x5");
    Ui::UiVideoIcon::Add(&p.buttons.btnFree->object());
    p.buttons.btnCollect = Ui::UiFactory::MakePlainButton(root, "Collect", {0, -370}, {360, 110},
                                                          "UI/button_blue", i18n.GetValue("CLAIM"));
    p.buttons.btnFree->AddClick([&p] { p.Video(); });
    p.buttons.btnCollect->AddClick([&p] { p.Collect(); });
    return &p;
}

void OfflineLayer::Show(double gold) {
    // Stored before the popup opens, because OnOpened reads it for the text.
    num = gold;
    Popup::Show();
}

void OfflineLayer::OnOpened() {
    // Without this reset, the flags of an earlier payout would leave both buttons dead on the next
    // showing.
    hasClick = false;
    inVideo_ = false;
    // The text shows the bare amount; the multiplier stands on the badge and is applied only when
    // paying.
    if (texts.desc) texts.desc->SetValue(MoneyFormat::Default(num));
    constexpr int m = ParkingManager::kOfflineMultiplier;
    if (txtBadge) txtBadge->SetValue('x' + std::to_string(m));
    if (nodeBadge) {
        if (m == 1) {
            nodeBadge->Destroy(true);
        } else {
            nodeBadge->Create(true);
        }
    }
}

void OfflineLayer::Pay(double gold) {
    ParkingManager* mgr = ParkingManager::Instance;
    // The amount is captured by value and the manager is looked up again inside, since flyGold may
    // run this later.
    auto done = [this, gold] {
        if (ParkingManager::Instance) ParkingManager::Instance->AddGold(gold);
        Hide();
    };
    if (mgr && mgr->hooks.flyGold) {
        mgr->hooks.flyGold(done);
    } else {
        done();
    }
}

void OfflineLayer::Collect() {
    if (hasClick || inVideo_) return;
    // Set before Pay, because the popup can stay up while flyGold runs and a second tap must not
    // pay again.
    hasClick = true;
    Pay(num * ParkingManager::kOfflineMultiplier);
}

void OfflineLayer::Video() {
    if (hasClick || inVideo_) return;
    inVideo_ = true;
    ShowVideo([this](bool ok) {
        inVideo_ = false;
        // A failed video clears inVideo_ but leaves hasClick unset, so the player can try again or
        // collect the plain amount.
        if (!ok) {
            Shake(buttons.btnFree);
            return;
        }
        hasClick = true;
        // Five times what Collect pays: where Collect gives 200, this gives 1000.
        Pay(num * ParkingManager::kOfflineMultiplier * 5);
        VideoEvent(UMConstants::offline5);
    });
}

}  // namespace Kestrow::Application
