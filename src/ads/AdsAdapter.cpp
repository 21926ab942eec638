/*
 * Plays rewarded videos and one promotional view through the platform's ad network and answers the
 * caller that asked. Init finds the network, InitVideoAd then creates and loads the video, and
 * ShowVideoAd keeps the caller's callback while it plays. The network's events reach handlers that
 * only Post actions; Dispatch runs those later, and there the callback is answered and the next
 * video loaded. The handlers touch no other state directly, so only the queue needs the lock.
 */
#include "ads/AdsAdapter.h"

#include "application/Controller.h"
#include "framework/audio/Music.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

// The shared cell holds this component's address. Engine listeners keep only weak references to
// it, and the destructor nulls it.
AdsAdapter::AdsAdapter() : self_(std::make_shared<AdsAdapter*>(this)) {
    queue_.reserve(32);
    running_.reserve(32);
}

AdsAdapter::~AdsAdapter() {
    *self_ = nullptr;
    // Stop the network's events before the queue they write into goes away.
    if (videoAd) videoAd->setListener(nullptr);
    if (dlVideoAd) dlVideoAd->setListener(nullptr);
}

void AdsAdapter::onInstantiate() {
    std::weak_ptr<AdsAdapter*> weak = self_;
    pauseListener_ = engine().addPauseListener([weak](bool paused) {
        if (auto s = weak.lock(); s && *s) (*s)->OnApplicationPause(paused);
    });
    focusListener_ = engine().addFocusListener([weak](bool focused) {
        if (auto s = weak.lock(); s && *s) (*s)->OnApplicationFocus(focused);
    });
}

void AdsAdapter::Init() {
    videoCompleted = false;
    pauseType = kPauseNone;
    platform::Engine* e = platform::Engine::current();
    lastIntAdTime = static_cast<float>(e ? e->time().time : 0.0) + 10.0f;
    // Set before the network check, so posted actions are still drained when no network is
    // installed.
    dispatcherStarted_ = true;
    if (!network) network = platform::adServices().network;
    if (!network) {
        LOG_WARN("ads: no ad network installed; rewarded videos are never available");
        return;
    }
    network->setRatingFirstShowDelayHours(0);
}

void AdsAdapter::InitVideoAd() {
    if (!network) return;
    videoAd = network->createRewardedVideo(videoPlacementId);
    // The listener goes in before the load, so no event of that load can be missed.
    videoAd->setListener(this);
    LoadVideo();
}

void AdsAdapter::LoadVideo() {
    if (videoAd) videoAd->load();
}

void AdsAdapter::ShowVideoAd(std::function<void(bool)> callback) {
    pauseType = kPauseAdOpened;
    _videoCallBack = std::move(callback);
    if (videoAd && videoAd->isPlayable()) {
        // Cleared for each play: a close with no completion before it must answer false, even if
        // the last video ran to its end.
        videoCompleted = false;
        videoAd->play();
        return;
    }
    LoadVideo();
    // Nothing to show: no reward, and the screen stays as it was.
    auto cb = std::move(_videoCallBack);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _videoCallBack = nullptr;
    if (cb) cb(false);
}

void AdsAdapter::ShowDLVideo(int x, int y) {
    dlPosX = x;
    dlPosY = y;
    if (!network) return;
    // The view is made once; later calls only load it again. The position waits in dlPosX and
    // dlPosY until onPromoLoaded applies it.
    if (!hasInitDLVideo) {
        dlVideoAd = network->createPromoView(dlVideoPlacementId, 0, 0);
        dlVideoAd->setListener(this);
        hasInitDLVideo = true;
        dlVideoAd->load();
    } else {
        hasDlShow = false;
        dlVideoAd->load();
    }
}

void AdsAdapter::HideDLVideo() {
    if (dlVideoAd) dlVideoAd->hide();
}

void AdsAdapter::ShowRatingDialog() {
    if (network) network->showRatingDialogUntilPermit();
}

void AdsAdapter::OpenUrl(const std::string& url) {
    if (!network) return;
    if (network->openUrl(url)) pauseType = kPauseAdOpened;
}

void AdsAdapter::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) gamePaused = true;
}

void AdsAdapter::OnApplicationFocus(bool focusStatus) {
    // Focus counts only after a pause; a plain focus change leaves pauseType alone.
    // kPauseVideoPlaying survives even then, until onVideoClose resets it.
    if (focusStatus && gamePaused) {
        gamePaused = false;
        if (pauseType == kPauseAdOpened) pauseType = kPauseNone;
    }
}

void AdsAdapter::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(action));
}

void AdsAdapter::Dispatch() {
    if (!dispatcherStarted_) return;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (queue_.empty()) return;
        // running_ is empty here, so the swap empties queue_ without copying actions, and both
        // vectors keep their storage between frames.
        running_.swap(queue_);
    }
    // Outside the lock: an action may post again (it then runs next frame) and the network's
    // thread is never held up by game code.
    for (auto& action : running_) action();
    running_.clear();
}

// Network thread: hand over only.
void AdsAdapter::onVideoPlayable() {
    Post([] { LOG_INFO("VideoAdPlayable"); });
}
void AdsAdapter::onVideoStart() {
    Post([this] {
        LOG_INFO("VideoAdStart");
        Audio::Music::SwitchOff();
        pauseType = kPauseVideoPlaying;
    });
}
void AdsAdapter::onVideoComplete() {
    // Queued like the rest, so it takes effect before a close reported after it.
    Post([this] { videoCompleted = true; });
}
void AdsAdapter::onVideoClose() {
    Post([this] {
        Audio::Music::SwitchOn();
        // Taken out first: the callback may ask for the next video at once.
        auto cb = std::move(_videoCallBack);
        _videoCallBack = nullptr;
        if (cb) cb(videoCompleted);
        Post([this] { LoadVideo(); });
        pauseType = kPauseNone;
    });
}
void AdsAdapter::onVideoClick() {
    Post([] { LOG_INFO("VideoAdClick"); });
}
void AdsAdapter::onVideoError(int code) {
    Post([code] { LOG_WARN("errorCode : %d", code); });
}
void AdsAdapter::onVideoShowFail(int code) {
    // A play that did not start never closes: the pending request gets its answer here.
    Post([this, code] {
        LOG_WARN("VideoAdShowFail : %d", code);
        auto cb = std::move(_videoCallBack);
        _videoCallBack = nullptr;
        if (cb) cb(false);
        pauseType = kPauseNone;
        Post([this] { LoadVideo(); });
    });
}
void AdsAdapter::onPromoLoaded() {
    Post([this] {
        LOG_INFO("DLVideoAdLoaded");
        hasLoadDLVideo = true;
        using State = Controller::State;
        // Read when the action runs, not when the load was asked for; with no controller the state
        // is NONE and the view is not shown.
        State state = Controller::instance ? Controller::instance->state : State::NONE;
        // A view whose screen already closed stays hidden.
        if (dlVideoAd && (state == State::FINISH || state == State::MENU)) {
            dlVideoAd->setPosition(dlPosX, dlPosY);
            dlVideoAd->show();
            hasDlShow = true;
        }
    });
}
void AdsAdapter::onPromoClicked() {
    Post([this] {
        LOG_INFO("DLVideoAdClicked");
        pauseType = kPauseAdOpened;
    });
}
void AdsAdapter::onPromoError(const std::string& message) {
    // The message is captured by value, since the action runs after this call has returned.
    Post([message] { LOG_WARN("DLVideoAdError : %s", message.c_str()); });
}

}  // namespace Kestrow::Application
