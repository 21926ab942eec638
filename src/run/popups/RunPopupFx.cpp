/*
 * Plays the entrance and exit of the unlock celebrations and links the run's popups to rewarded
 * videos and analytics. The entrance sets its own start values, so it can be replayed after any
 * exit. The video calls go through the root Controller's ad facade and cope with its absence.
 */
#include "run/popups/RunPopupFx.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "framework/Node.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/entities/Button.h"
#include "platform/Log.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

namespace {
// Seconds the title and the close button both take to leave, so that they go together.
constexpr double kHideTime = 0.2;
// Where the unlock title and close button start (layout); they slide 200 from there.
constexpr float kUnlockTitleY = 760.0f;
constexpr float kUnlockCloseY = -760.0f;
}  // namespace

// The slides are relative, so positions and fades are reset first: the title goes from 760 to 560,
// the close button from -760 to -560. UnlockExit moves each a further 100 outwards, and without
// the reset that shift would carry over into the next showing.
void RunPopupFx::UnlockEnter(Node* background, Node* decoration, Node* title, Node* element, Node* close) {
    if (element) {
        element->StopTweens(false);
        PopIn(element, 0.2, 0.6, 1.0f, 1.0f);
    }
    if (title) {
        title->StopTweens(false);
        Node_Position::SetPositionY(title, kUnlockTitleY);
        Node_Color::SetFade(title, 0.0f);
        SlideFade(title, 0.0, 0.6, 0.0f, -200.0f, 1.0f, false);
    }
    WhiteToDark(background);
    Glow(decoration, 0.3);
    if (close) {
        close->StopTweens(false);
        Node_Position::SetPositionY(close, kUnlockCloseY);
        Node_Color::SetFade(close, 0.0f);
        Node_Scale::SetScale(close, 1.0f);
        // UnlockExit switches the button off, so each entrance has to switch it on again. A close
        // node that is not a Button only gets the motion.
        if (auto* b = dynamic_cast<Kestrow::Entities::Button*>(close)) b->SetInteractions(true);
        SlideFade(close, 1.0, 0.6, 0.0f, 200.0f, 1.0f, false);
    }
}

void RunPopupFx::UnlockExit(Node* background, Node* decoration, Node* title, Node* element, Node* close) {
    PopOut(background, 0.3, false);
    PopOut(decoration, 0.0, false);
    if (title) {
        title->StopTweens(false);
        SlideFade(title, 0.0, kHideTime, 0.0f, 100.0f, 0.0f, true);
    }
    PopOut(element, 0.2, true);
    if (close) {
        if (auto* b = dynamic_cast<Kestrow::Entities::Button*>(close)) b->SetInteractions(false);
        close->StopTweens(false);
        SlideFade(close, 0.0, kHideTime, 0.0f, -100.0f, 0.0f, true);
    }
}

// Without a facade, done(false) runs before this call returns, so the caller must be ready for its
// callback at once.
void RunPopupFx::ShowVideo(std::function<void(bool)> done) {
    Controller* root = Controller::instance;
    if (!root || !root->adsManager) {
        LOG_WARN("no ad facade: the video counts as not watched");
        done(false);
        return;
    }
    root->adsManager->ShowRewardedVideo(std::move(done));
}

// The facade gets the type's name, the platform analytics its number. The second record is made
// even without a Controller.
void RunPopupFx::VideoEvent(int videoType) {
    if (Controller::instance && Controller::instance->adsManager)
        Controller::instance->adsManager->AfEvent(UMConstants::umVideo,
                                                  UMConstants::VideoTypeName(videoType));
    platform::analytics().record(UMConstants::umVideo, {{"type", videoType}});
}

}  // namespace Kestrow::Application
