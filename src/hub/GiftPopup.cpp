/*
 * Lays out a popup with a glow, a picture, an amount label and one or two buttons, and supplies
 * two ways on from it: a rewarded video, or a flight of gold followed by closing. The busy flag
 * ties the steps together. OnOpened clears it, VideoThen sets it, and after a successful video
 * nothing here clears it until the next opening, so a second tap on the video button cannot start
 * another reward in the same showing.
 */
#include "hub/GiftPopup.h"

#include "application/I18NManager.h"
#include "application/ui/PopupFx.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr platform::Vec2 kPanel{860, 940};
}  // namespace

platform::Object* GiftPopup::BuildGift(platform::Engine& engine, std::string_view titleKey,
                                       const char* giftSprite, std::string_view videoKey,
                                       std::string_view collectKey) {
    platform::Object* root = BuildFrame(engine, kPanel, I18NManager::Instance().GetValue(titleKey));
    nodeLight = UiFactory::MakeIcon(root, {.name = "Light",
                                           .sprite = UiStyle::glow,
                                           .color = UiStyle::gold,
                                           .place = {{0.5f, 0.5f}, {0, 150}, {500, 500}}});
    nodeGift = UiFactory::MakeIcon(
        root, {.name = "Gift", .sprite = giftSprite, .place = {{0.5f, 0.5f}, {0, 150}, {220, 220}}});
    texts.desc = UiFactory::MakeLabel(root, {.name = "Desc",
                                             .size = TextSize::Title,
                                             .color = UiStyle::white,
                                             .place = {{0.5f, 0.5f}, {0, -60}, {kPanel.x - 120, 110}}});
    // An empty collectKey leaves the second button out. btnCollect is then not assigned, so code
    // that uses it has to allow for null.
    const bool two = !collectKey.empty();
    buttons.btnFree = UiFactory::MakeButton(root, {.name = "Video",
                                                   .sprite = UiStyle::buttonGreen,
                                                   .text = videoKey,
                                                   .localize = true,
                                                   .icon = "UI/video",
                                                   .place = {{0.5f, 0.5f}, {0, -220}, {480, 140}}});
    if (two) {
        buttons.btnCollect = UiFactory::MakeButton(root, {.name = "Collect",
                                                          .sprite = UiStyle::buttonBlue,
                                                          .text = collectKey,
                                                          .localize = true,
                                                          .place = {{0.5f, 0.5f}, {0, -370}, {400, 120}}});
    }
    return root;
}

void GiftPopup::OnOpened() {
    busy_ = false;
    PopupFx::Glow(nodeLight, 0.3);
}

void GiftPopup::VideoThen(std::function<void()> granted) {
    // A tap is dropped while a video or its reward is still being handled, and also when the popup
    // is not open.
    if (busy_ || !IsOpen()) return;
    busy_ = true;
    ShowVideo([this, granted = std::move(granted)](bool ok) {
        if (!ok) {
            // busy_ is released in the callback given to Shake, not before it, so further taps
            // stay ignored until that callback runs.
            Shake(buttons.btnFree, [this] {
                busy_ = false;
                Hide();
            });
            return;
        }
        // busy_ stays true here. Closing the popup is left to the granted function, for example
        // through FlyGoldThenClose.
        granted();
    });
}

void GiftPopup::FlyGoldThenClose() {
    ParkingManager* mgr = ParkingManager::Instance;
    auto close = [this] { Hide(); };
    // With no manager or no flight hook the popup closes at once. With the hook, closing depends
    // on the hook calling the function it is given.
    if (mgr && mgr->hooks.flyGold) {
        mgr->hooks.flyGold(close);
    } else {
        close();
    }
}

}  // namespace Kestrow::Application
