/*
 * Runs an offer of one or two balls that is paid for by watching a video. BuildOffer lays out the
 * panel once, and Open stores the balls and shows it. OnOpened resets the state and takes the
 * cards away, OnEntered brings them back filled, and OnLeaving removes them again. Video guards
 * the request with two flags, and its callback either grants the reward or closes with nothing
 * given.
 */
#include "hub/BallOfferPopup.h"

#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr platform::Vec2 kPanel{900, 1060};
constexpr float kBallSize = 230;
constexpr float kCardWidth = 360;
constexpr float kCardY = 50;
// Each card is 360 wide, so the right one spans 30 to 390, within the panel's half width of 450,
// and 60 units stay free between the two.
constexpr float kCardX = 210;  // two cards sit at -x and +x
}  // namespace

platform::Object* BallOfferPopup::BuildOffer(platform::Engine& engine, std::string_view titleKey,
                                             std::string_view captionKey, bool twoBalls) {
    backgroundAlpha = 0.8f;
    platform::Object* root = BuildFrame(engine, kPanel, I18NManager::Instance().GetValue(titleKey));
    UiFactory::MakeLabel(root, {.name = "Caption",
                                .text = captionKey,
                                .localize = true,
                                .size = TextSize::Body,
                                .color = UiStyle::ink,
                                .place = {{0.5f, 0.5f}, {0, 365}, {kPanel.x - 120, 80}}});
    if (twoBalls) {
        original = BallCard::Make(root, "Original", {-kCardX, kCardY}, kBallSize, kCardWidth);
        target = BallCard::Make(root, "Target", {kCardX, kCardY}, kBallSize, kCardWidth);
        // Raised by 50 because a card's ball sits about that far above the card's centre, which
        // puts the arrow level with the balls.
        nodeArrow = UiFactory::MakeIcon(root, {.name = "Arrow",
                                               .sprite = "UI/arrow_right",
                                               .place = {{0.5f, 0.5f}, {0, kCardY + 50}, {90, 90}}});
    } else {
        // A single card has the room of two, so both ball and texts get larger: 270 and 560.
        target = BallCard::Make(root, "Target", {0, kCardY}, kBallSize + 40, kCardWidth + 200);
    }
    for (BallCard* c : {&original, &target}) {
        // With one ball `original` was never made and its node is null.
        if (c->node) c->node->autocreate = false;  // shown once the entrance has played
    }
    nodeBallOriginal = original.node;
    nodeBallTarget = target.node;
    buttons.btnFree = UiFactory::MakeButton(root, {.name = "Video",
                                                   .sprite = UiStyle::buttonGreen,
                                                   .text = I18NManager::Key("FREE"),
                                                   .localize = true,
                                                   .icon = "UI/video",
                                                   .place = {{0.5f, 0.5f}, {0, -290}, {460, 140}},
                                                   .onClick = [this] { Video(); }});
    buttons.btnNo = UiFactory::MakeButton(root, {.name = "No",
                                                 .sprite = UiStyle::buttonGrey,
                                                 .text = I18NManager::Key("NO THANKS"),
                                                 .localize = true,
                                                 .place = {{0.5f, 0.5f}, {0, -430}, {400, 110}},
                                                 .onClick = [this] {
                                                     // Ignored while a video is pending, so the popup
                                                     // stays until the result callback has run.
                                                     if (!inVideo_) Hide();
                                                 }});
    return root;
}

void BallOfferPopup::Open(Misc::KsBall* from, Misc::KsBall* to) {
    // Stored before Show, as OnEntered reads them. The pointers are kept, not the balls, so both
    // must stay alive while the offer is open.
    ballOriginal = from;
    ballTarget = to;
    Popup::Show();
}

void BallOfferPopup::OnOpened() {
    // Both flags are cleared on opening, so a popup that has already granted once can offer again.
    inVideo_ = false;
    granted_ = false;
    for (Node* n : {nodeBallOriginal, nodeBallTarget}) {
        if (n) n->Destroy(true);
    }
}

void BallOfferPopup::OnEntered() {
    // Needs both card and ball: a one-ball offer has no original card, and a null ball keeps its
    // card hidden.
    if (nodeBallOriginal && ballOriginal) {
        nodeBallOriginal->Create(true);
        original.Fill(ballOriginal);
    }
    if (nodeBallTarget && ballTarget) {
        nodeBallTarget->Create(true);
        target.Fill(ballTarget);
    }
}

void BallOfferPopup::OnLeaving() {
    for (Node* n : {nodeBallOriginal, nodeBallTarget}) {
        if (n) n->Destroy(true);
    }
}

void BallOfferPopup::Video() {
    // Refuses a second request while one is pending, after the reward has been given, or when the
    // popup is not open.
    if (inVideo_ || granted_ || !IsOpen()) return;
    // Must come before ShowVideo: if the callback ran before that call returned, setting the flag
    // afterwards would leave it stuck at true.
    inVideo_ = true;
    ShowVideo([this](bool ok) {
        // Cleared on both outcomes, which makes the No button work again.
        inVideo_ = false;
        if (!ok) {
            // On failure nothing is granted; the popup closes through the callback handed to
            // Shake.
            Shake(buttons.btnFree, [this] { Hide(); });
            return;
        }
        // Set before Grant and Hide, so another press while the popup is closing cannot grant
        // twice.
        granted_ = true;
        Grant();
        VideoEvent(VideoReason());
        Hide();
    });
}

}  // namespace Kestrow::Application
