/*
 * Offers one more endless ticket for diamonds or a video, and holds the rule for the daily refill.
 * Both ways of paying end in Grant, which adds the ticket, saves, tells the listener and hides the
 * popup. While a video is running inVideo_ blocks buying, a second video and closing. DailyTopUp
 * works on the record alone and needs no popup.
 */
#include "hub/BuyTicket.h"

#include <string>

#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/Math.h"
#include "framework/Times.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Log.h"

namespace Kestrow::Application {

using namespace Ui;

BuyTicket* BuyTicket::build(platform::Object* canvas) {
    auto* p = UiFactory::MakePopup<BuyTicket>(canvas, "BuyTicket",
                                              {.name = "Root", .place = {{0.5f, 0.5f}, {0, 40}, {860, 880}}});
    platform::Object* root = &p->root->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_3",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, {700, 150}}});
    p->texts.title = UiFactory::MakeLabel(root, {.name = "Title",
                                                 .text = I18NManager::Key("OUT OF TICKETS"),
                                                 .localize = true,
                                                 .size = TextSize::Title,
                                                 .color = UiStyle::white,
                                                 .place = {{0.5f, 1.0f}, {0, 6}, {640, 110}}});
    UiFactory::MakeIcon(root, {.name = "Glow",
                               .sprite = UiStyle::glow,
                               .color = UiStyle::gold,
                               .place = {{0.5f, 0.5f}, {0, 130}, {440, 440}}});
    UiFactory::MakeIcon(
        root, {.name = "Ticket", .sprite = "UI/ticket", .place = {{0.5f, 0.5f}, {0, 130}, {230, 230}}});
    p->texts.desc =
        UiFactory::MakeLabel(root, {.name = "Desc",
                                    .text = I18NManager::Key("Get one more ticket for an endless run"),
                                    .localize = true,
                                    .place = {{0.5f, 0.5f}, {0, -60}, {760, 110}}});
    // The label is made from kPrice, the same constant that OnGet checks and charges, so the price
    // shown and the price paid stay equal.
    p->buttons.btnGet = UiFactory::MakeButton(root, {.name = "Get",
                                                     .sprite = UiStyle::buttonBlue,
                                                     .text = std::to_string(kPrice),
                                                     .icon = UiStyle::diamond,
                                                     .iconSize = 80,
                                                     .place = {{0.5f, 0.0f}, {-205, 130}, {380, 140}},
                                                     .onClick = [p] { p->OnGet(); }});
    // The video mark sits on the corner, so that the word has the button's width.
    p->buttons.btnFree = UiFactory::MakeButton(root, {.name = "Free",
                                                      .sprite = UiStyle::buttonOrange,
                                                      .text = I18NManager::Key("FREE"),
                                                      .localize = true,
                                                      .place = {{0.5f, 0.0f}, {205, 130}, {380, 140}},
                                                      .onClick = [p] { p->OnVideo(); }});
    p->buttons.btnFree->icon = UiVideoIcon::Add(&p->buttons.btnFree->object());
    p->buttons.close = UiFactory::MakeButton(root, {.name = "Close",
                                                    .sprite = UiStyle::buttonRed,
                                                    .icon = UiStyle::close,
                                                    .iconSize = 70,
                                                    .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                                    .onClick = [p] { p->OnClose(); }});
    return p;
}

// nextTickCheckTime holds the end of the last day that was topped up. A check at 15:00 moves it to
// the coming midnight, and further calls return false until the clock has passed that moment. If
// the clock is set back, the stored time stays ahead and there is no new refill until it is
// passed.
bool BuyTicket::DailyTopUp(GameDataModel& data, int64_t now) {
    if (Times::FromStored(data.nextTickCheckTime) >= now) return false;
    data.nextTickCheckTime = Times::ToStored(Times::DayFirstSecond(now) + Times::Hours(24));
    // Raises the count but does not lower it: 1 becomes 3, while 5 bought tickets remain 5.
    if (data.ticketCount < kDailyTickets) data.ticketCount = kDailyTickets;
    // True even when the count was already high enough, because the check time has moved and has
    // to be saved as well.
    return true;
}

void BuyTicket::Grant() {
    if (ParkingManager* mgr = ParkingManager::Instance) {
        // The saturating add keeps a count at the type's limit from wrapping round.
        mgr->Data().ticketCount = Math::SaturatingAdd(mgr->Data().ticketCount, 1);
        mgr->Save();
    }
    // The listener is called after the count has changed, so a button that reads it there gets the
    // new number.
    if (onTicketChange) onTicketChange();
    Hide();
}

void BuyTicket::OnGet() {
    if (!IsOpen() || inVideo_) return;
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr || !mgr->data) return;
    // Checked before anything is taken. A player short of diamonds gets the notice, and the popup
    // stays open with the video still on offer.
    if (!mgr->CheckEnoughDiamond(kPrice)) {
        mgr->Notify(HubNotice::NOTENOUGHDIAMOND);
        return;
    }
    // The charge comes before Grant, so the Save inside it runs after both the payment and the new
    // ticket.
    mgr->SubDiamond(kPrice);
    Grant();
}

void BuyTicket::OnVideo() {
    if (!IsOpen() || inVideo_) return;
    AdsManager* ads = Controller::instance ? Controller::instance->adsManager : nullptr;
    if (!ads) {
        LOG_INFO("no ad facade: the ticket video fails");
        UiAnimations::ShakeRefusal(buttons.btnFree);
        return;
    }
    // Set before the call: if the result came back during it, setting the flag afterwards would
    // leave the popup locked.
    inVideo_ = true;
    // The callback holds a bare `this`, so the popup object must exist until the video reports
    // back.
    ads->ShowRewardedVideo([this](bool ok) {
        inVideo_ = false;
        // A failed video grants nothing and leaves the popup open; with the flag already cleared,
        // the player can try again or pay.
        if (!ok) {
            UiAnimations::ShakeRefusal(buttons.btnFree);
            return;
        }
        Grant();
    });
}

void BuyTicket::OnClose() {
    // Closing waits for the video's result, so the reward or the refusal shake still finds the
    // popup open.
    if (!IsOpen() || inVideo_) return;
    Hide();
}

}  // namespace Kestrow::Application
