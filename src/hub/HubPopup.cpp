/*
 * Builds the frame shared by the hub's popups and runs their entrance and exit as tweens.
 * BuildFrame fills in the background and root nodes that CustomShow and CustomHide later animate;
 * a popup that leaves either one null skips that part of the animation. The hiding flag links the
 * two directions: it is raised when the exit starts and lowered when the exit's last callback
 * destroys the popup, and IsOpen reads it in between. The static helpers serve popups that refuse
 * a press or offer a rewarded video.
 */
#include "hub/HubPopup.h"

#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/entities/Button.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ads/AdServices.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using platform::Ease;

namespace {
// Equals the background's 0.05 s delay plus its 0.3 s fade in CustomShow; change them together, or
// OnEntered fires before the fade is over.
constexpr double kEntranceTime = 0.35;  // the background's delay and fade
}  // namespace

platform::Object* HubPopup::BuildFrame(platform::Engine& /*engine*/, platform::Vec2 size,
                                       std::string_view title) {
    platform::Object* self = &object();
    // An object that already has a rect keeps its own anchors and size; only a newly added one is
    // stretched.
    if (!self->getComponent<platform::RectTransform>())
        self->addComponent<platform::RectTransform>().stretch();
    platform::Object* bg = Ui::UiFactory::MakeFill(self, "Background");
    auto& img = Ui::UiFactory::AddImage(bg, "", true);  // catches touches under the popup
    img.color = platform::Color{0, 0, 0, 0};
    auto& bgNode = bg->addComponent<Node>();
    bgNode.autocreate = true;
    background = &bgNode;
    platform::Object* root = Ui::UiFactory::MakeRect(self, "Root", {0, 0}, size);
    root->addComponent<platform::CanvasGroup>();
    Ui::UiFactory::AddImage(root, "UI/panel_popup").type = platform::ImageType::Sliced;
    auto& rootN = root->addComponent<Node>();
    rootN.autocreate = true;
    rootNode = &rootN;
    // The title stays centred and clear of the close button in the corner.
    constexpr float kClose = 90, kCloseInset = 5, kTitleGap = 12;
    // The close button's width is reserved on both sides, which is what keeps the title centred: a
    // panel 800 wide leaves 800 - 2 * 107 = 586 for the text.
    if (!title.empty())
        Ui::UiFactory::MakeText(root, "Title", {0, size.y * 0.5f - 70},
                                {size.x - 2 * (kClose + kCloseInset + kTitleGap), 80}, 56, title);
    btnClose = Ui::UiFactory::MakePlainButton(
        root, "Close", {size.x * 0.5f - kClose / 2 - kCloseInset, size.y * 0.5f - kClose / 2 - kCloseInset},
        {kClose, kClose}, "UI/close");
    btnClose->AddClick([this] { Hide(); });
    return root;
}

bool HubPopup::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    if (background) {
        background->StopTweens(false);
        Node_Color::SetColor(background, 0, 0, 0, 0);
        background->Sequence(
            {Tweener_Delay::Delay(background, 0.05), Tweener_Color::Fade(background, 0.3, backgroundAlpha)});
    }
    if (rootNode) {
        rootNode->StopTweens(false);
        // The move below is relative, so the start is reset on each show: 300 plus a move of -300
        // rests at 0. Without the reset, the 100 added by the last exit would carry over.
        Node_Position::SetPositionY(rootNode, rootStartY);
        Node_Color::SetFade(rootNode, 0.0f);
        rootNode->Spawn(
            {rootNode->Sequence(
                 {Tweener_Move::MoveBy(rootNode, 0.3, 0, rootMoveY).setEase(Ease::InElastic, 0.0f, 0.6f)}),
             rootNode->Sequence(
                 {Tweener_Color::Fade(rootNode, 0.3, 1.0f).setEase(Ease::InElastic, 0.0f, 0.6f)})});
    }
    OnOpened();
    // A popup closed within the entrance time fails the IsOpen check, so OnEntered cannot follow
    // OnLeaving.
    Sequence({Tweener_Delay::Delay(this, kEntranceTime), Tweener_Misc::Finish(this, [this] {
                  if (IsOpen()) OnEntered();
              })});
    return true;
}

bool HubPopup::CustomHide() {
    // A second hide during the exit changes nothing; restarting it would queue another OnHide and
    // lower the layer count twice.
    if (hiding_) return true;
    hiding_ = true;
    OnLeaving();
    if (background) {
        background->StopTweens(false);
        background->Sequence(
            {Tweener_Delay::Delay(background, 0.1), Tweener_Color::Fade(background, 0.2, 0.0f)});
    }
    if (rootNode) {
        rootNode->StopTweens(false);
        rootNode->Spawn(
            {rootNode->Sequence(
                 {Tweener_Move::MoveBy(rootNode, 0.2, 0, 100).setEase(Ease::InElastic, 0.0f, 0.6f)}),
             rootNode->Sequence(
                 {Tweener_Color::Fade(rootNode, 0.2, 0.0f).setEase(Ease::InElastic, 0.0f, 0.6f)})});
    }
    // The 0.5 s wait outlasts both exits (0.1 + 0.2 s for the background, 0.2 s for the root), so
    // the popup is destroyed only once it has faded. It stays counted as a layer until then.
    Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this] {
                  hiding_ = false;
                  Destroy(true);
                  OnHide();
              })});
    return true;
}

void HubPopup::OnShow() {
    if (ParkingManager::Instance) ParkingManager::Instance->popLayerNum += 1;
    Popup::OnShow();
}

void HubPopup::OnHide() {
    // The check keeps the count from going below zero when the manager did not exist yet as the
    // popup opened.
    if (ParkingManager::Instance && ParkingManager::Instance->popLayerNum > 0)
        ParkingManager::Instance->popLayerNum -= 1;
    Popup::OnHide();
}

// The four offsets add up to zero, so the node passes +10, -10, +10 and ends where it began after
// 0.4 s. With no node to shake, the callback runs at once and the caller's flow goes on.
void HubPopup::Shake(Node* node, std::function<void()> then) {
    if (!node) {
        if (then) then();
        return;
    }
    node->Sequence({Tweener_Move::MoveBy(node, 0.1, 10, 0).setEase(Ease::InSine),
                    Tweener_Move::MoveBy(node, 0.1, -20, 0).setEase(Ease::InSine),
                    Tweener_Move::MoveBy(node, 0.1, 20, 0).setEase(Ease::InSine),
                    Tweener_Move::MoveBy(node, 0.1, -10, 0).setEase(Ease::InSine),
                    Tweener_Misc::Finish(node, [then = std::move(then)] {
                        if (then) then();
                    })});
}

// The callback must not be empty, as the failure path calls it unchecked, and there it runs before
// this method returns.
void HubPopup::ShowVideo(std::function<void(bool)> done) {
    Controller* root = Controller::instance;
    if (!root || !root->adsManager) {
        LOG_WARN("no ad facade: the video counts as not watched");
        done(false);
        return;
    }
    root->adsManager->ShowRewardedVideo(std::move(done));
}

void HubPopup::VideoEvent(int videoType) {
    platform::analytics().record(UMConstants::umVideo, {{"type", videoType}});
}

}  // namespace Kestrow::Application
