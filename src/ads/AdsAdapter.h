#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ListenerToken.h"
#include "platform/ads/PromoVideoView.h"
#include "platform/ads/RewardedVideoAd.h"

namespace platform {
class AdNetwork;
}

namespace Kestrow::Application {

// The component that talks to the platform's ad network. The network reports on its own
// thread; every event is queued under a lock and run here, on the main thread, in onUpdate of
// the next frame, so callbacks never run elsewhere.
class AdsAdapter : public platform::Component,
                   private platform::RewardedVideoListener,
                   private platform::PromoVideoListener {
public:
    // The pause reasons of pauseType.
    static constexpr int kPauseNone = 0;
    static constexpr int kPauseVideoPlaying = 2;
    static constexpr int kPauseAdOpened = 3;

    AdsAdapter();
    ~AdsAdapter() override;

    // Null: platform::adServices().network at Init().
    platform::AdNetwork* network = nullptr;

    std::unique_ptr<platform::RewardedVideoAd> videoAd;
    std::unique_ptr<platform::PromoVideoView> dlVideoAd;
    bool hasInitDLVideo = false;
    bool hasLoadDLVideo = false;
    bool hasDlShow = false;
    int dlPosX = 0;
    int dlPosY = 0;
    bool videoCompleted = false;
    std::function<void(bool)> _videoCallBack;
    bool gamePaused = false;
    int pauseType = kPauseNone;
    float lastIntAdTime = 0.0f;
    int videoPlacementId = 3001;
    int dlVideoPlacementId = 3002;
    int interstitialPlacementId = 3003;
    int bannerPlacementId = 3004;

    void Init();
    void InitVideoAd();
    // callback(true) only when the video was watched to its end; false at once when none is loaded.
    void ShowVideoAd(std::function<void(bool)> callback);
    void ShowDLVideo(int x, int y);
    void HideDLVideo();
    void ShowRatingDialog();
    void OpenUrl(const std::string& url);
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationFocus(bool focusStatus);

    // Queues `action` for the main thread's next drain. Safe from any thread.
    void Post(std::function<void()> action);
    // Runs the queued actions (the per-frame dispatcher).
    void Dispatch();
    void onUpdate() override { Dispatch(); }
    void onInstantiate() override;

private:
    void onVideoPlayable() override;
    void onVideoStart() override;
    void onVideoComplete() override;
    void onVideoClose() override;
    void onVideoClick() override;
    void onVideoError(int code) override;
    void onVideoShowFail(int code) override;
    void onPromoLoaded() override;
    void onPromoClicked() override;
    void onPromoError(const std::string& message) override;

    void LoadVideo();

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
    bool dispatcherStarted_ = false;
    // Lets engine pause/focus listeners notice that this component is gone.
    std::shared_ptr<AdsAdapter*> self_;
    platform::ListenerToken pauseListener_;
    platform::ListenerToken focusListener_;
};

}  // namespace Kestrow::Application
