/*
 * Builds the daily check-in popup and runs a claim on it, plain or doubled by a video. Showing it
 * refreshes the day flags, fills the seven cards and picks between the two claim buttons and the
 * come-back message. The claim handlers pay nothing themselves: they look for the card in state
 * CURRENT, set its doubling and click it, and Pay turns a taken card into diamonds and a refresh.
 * While a video is on, inVideo_ locks the claim and close handlers.
 */
#include "hub/PromotionLayer.h"

#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "hub/DisplayPromotionElement.h"
#include "hub/HubShow.h"
#include "hub/ParkingManager.h"
#include "platform/Log.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr platform::Vec2 kPanel{960, 1100};
// Columns stand 230 apart and rows 300 apart, so a card of 200 by 270 leaves a gap of 30 both
// ways.
constexpr platform::Vec2 kCard{200, 270};
// Days 1-4 on the first row, 5-6 and the wide seventh day on the second.
constexpr platform::Vec2 kCardAt[7] = {{-345, 200},  {-115, 200},  {115, 200}, {345, 200},
                                       {-345, -100}, {-115, -100}, {230, -100}};
// Covers the third and fourth columns: centred at x 230 it runs from 15 to 445, the left edge of
// the card at 115 and the right edge of the one at 345.
constexpr platform::Vec2 kWideCard{430, 270};
}  // namespace

PromotionLayer* PromotionLayer::build(platform::Object* canvas) {
    auto* p = UiFactory::MakePopup<PromotionLayer>(
        canvas, "PromotionLayer", {.name = "Root", .place = {{0.5f, 0.5f}, {0, 20}, kPanel}});
    p->rootNode = p->root;
    platform::Object* root = &p->root->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_1",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, {740, 150}}});
    p->texts.title = UiFactory::MakeLabel(root, {.name = "Title",
                                                 .text = I18NManager::Key("DAILY CHECK-IN"),
                                                 .localize = true,
                                                 .size = TextSize::Title,
                                                 .color = UiStyle::white,
                                                 .place = {{0.5f, 1.0f}, {0, 6}, {680, 110}}});
    // Slot 6 is the seventh day and the only wide card; Pay tests a card's index for the same
    // number. The layer pointer gives the card its way back here.
    for (int i = 0; i < 7; ++i) {
        DisplayPromotionElement* e =
            DisplayPromotionElement::build(root, i, kCardAt[i], i == 6 ? kWideCard : kCard);
        e->layer = p;
        p->elements[static_cast<size_t>(i)] = e;
    }
    p->buttons.btnGet = UiFactory::MakeButton(root, {.name = "Get",
                                                     .sprite = UiStyle::buttonGreen,
                                                     .text = I18NManager::Key("CLAIM"),
                                                     .localize = true,
                                                     .place = {{0.5f, 0.0f}, {-225, 130}, {420, 150}},
                                                     .onClick = [p] { p->OnGet(); }});
    p->buttons.btnFree = UiFactory::MakeButton(root, {.name = "Free",
                                                      .sprite = UiStyle::buttonOrange,
                                                      .text = I18NManager::Key("CLAIM x2"),
                                                      .localize = true,
                                                      .icon = "UI/video",
                                                      .iconSize = 70,
                                                      .place = {{0.5f, 0.0f}, {225, 130}, {420, 150}},
                                                      .onClick = [p] { p->OnVideo(); }});
    // Sits at the same height as the two claim buttons, so they must not be shown together;
    // UpdateData shows either this group or the buttons.
    p->nodeHasCheckIn = UiFactory::MakeGroup(root, "HasCheckIn", {{0.5f, 0.0f}, {0, 130}, {820, 150}});
    p->nodeHasCheckIn->autocreate = false;
    UiFactory::MakeLabel(&p->nodeHasCheckIn->object(), {.name = "Label",
                                                        .text = I18NManager::Key("COME BACK TOMORROW"),
                                                        .localize = true,
                                                        .size = TextSize::Title,
                                                        .color = UiStyle::inkSoft,
                                                        .place = {{0.5f, 0.5f}, {0, 0}, {800, 110}}});
    p->buttons.close = UiFactory::MakeButton(root, {.name = "Close",
                                                    .sprite = UiStyle::buttonRed,
                                                    .icon = UiStyle::close,
                                                    .iconSize = 70,
                                                    .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                                    .onClick = [p] { p->OnClose(); }});
    return p;
}

// Returns true even without a manager or its data; the cards are then still filled from the
// config.
bool PromotionLayer::CustomShow() {
    // The day's flags first: a new day or a new cycle may have begun since the last show.
    if (ParkingManager* mgr = ParkingManager::Instance; mgr && mgr->data) mgr->InitDaily();
    MergedPopup::CustomShow();
    UpdateData();
    return true;
}

void PromotionLayer::UpdateData() {
    // Held by reference because the cards get pointers to its entries; a local copy would leave
    // them dangling after the return.
    auto& days = Misc::KsConfig::Instance().dailyLst;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i]) continue;
        // Drops the doubling a video claim may have left on the card. A card past the end of the
        // config list gets a null item.
        elements[i]->SetDouble(false);
        elements[i]->SetItem(i < days.size() ? &days[i] : nullptr);
    }
    ParkingManager* mgr = ParkingManager::Instance;
    // With no manager or no data the day counts as not taken, so the claim buttons stay up.
    const bool taken = mgr && mgr->data && mgr->HasTodyCheckIn();
    HubShow::Set(buttons.btnGet, !taken);
    HubShow::Set(buttons.btnFree, !taken);
    HubShow::Set(nodeHasCheckIn, taken);
}

void PromotionLayer::OnGet() {
    if (!IsOpen() || inVideo_) return;
    for (size_t i = 0; i < elements.size(); ++i) {
        DisplayPromotionElement* e = elements[i];
        if (!e || e->GetState() != DisplayPromotionElement::State::CURRENT) continue;
        index = static_cast<int>(i);
        e->SetDouble(false);
        e->Click();
    }
    // Pay may already have closed the layer for the seventh card, hence the second check before
    // hiding.
    if (IsOpen()) Hide();
}

void PromotionLayer::OnVideo() {
    if (!IsOpen() || inVideo_) return;
    AdsManager* ads = Controller::instance ? Controller::instance->adsManager : nullptr;
    if (!ads) {
        LOG_INFO("no ad facade: the check-in video fails");
        UiAnimations::ShakeRefusal(buttons.btnFree);
        return;
    }
    // Set before the call, so the lock already holds if the result comes back at once.
    inVideo_ = true;
    ads->ShowRewardedVideo([this](bool ok) {
        // Released first, so that a failed video leaves the buttons usable for another try.
        inVideo_ = false;
        if (!ok || !IsOpen()) {
            UiAnimations::ShakeRefusal(buttons.btnFree);
            return;
        }
        for (size_t i = 0; i < elements.size(); ++i) {
            DisplayPromotionElement* e = elements[i];
            if (!e || e->GetState() != DisplayPromotionElement::State::CURRENT) continue;
            index = static_cast<int>(i);
            // The doubling has to be on the card before the click that takes it. Unlike OnGet,
            // this handler does not hide the layer afterwards.
            e->SetDouble(true);
            e->Click();
        }
        // Reached only after a video that succeeded with the layer still open.
        platform::analytics().record(UMConstants::umVideo,
                                     {{"type", static_cast<int>(UMConstants::promotion)}});
    });
}

void PromotionLayer::OnClose() {
    if (!IsOpen() || inVideo_) return;
    Hide();
}

// The listener is told before any diamonds move, so it must not count on the new balance.
void PromotionLayer::Pay(DisplayPromotionElement* card, int amount) {
    if (onCheckIn) onCheckIn();
    // The hub's popup pays when it is set; otherwise the diamonds are added and saved here and
    // done runs at once. An empty done is allowed.
    auto pay = [this, amount](std::function<void()> done) {
        if (payDiamonds) {
            payDiamonds(amount, std::move(done));
            return;
        }
        if (ParkingManager* mgr = ParkingManager::Instance; mgr && mgr->data) {
            mgr->AddDiamond(amount);
            mgr->Save();
        }
        if (done) done();
    };
    if (card && card->index == 6) {
        // The last day closes the layer before its diamonds are shown.
        if (IsOpen()) Hide();
        pay(nullptr);
        return;
    }
    // The popup may finish long after this call, so the refresh is skipped if the layer has been
    // closed by then.
    pay([this] {
        if (states.create) OnCheckIn();
    });
    // Refreshes without waiting for the diamond popup, so the claim buttons give way as soon as
    // the day counts as taken.
    OnCheckIn();
}

}  // namespace Kestrow::Application
