#pragma once

#include <chrono>

#include "platform/ads/AdEventThread.h"
#include "platform/ads/AdLook.h"
#include "platform/ads/AdNetwork.h"

namespace platform {

class Engine;
class AdUiRoot;

// The desktop ad network. A rewarded "video" is a short in-game promotion of the game drawn
// over everything: a countdown, a progress bar, an animated panel and a close button "X";
// closing before the end grants nothing. The promotional view is a small animated panel, the
// rating dialog a popup with stars, "RATE" and "LATER". Events come from the network's thread.
class DesktopAdNetwork : public AdNetwork {
public:
    static constexpr float kVideoSeconds = 5.0f;
    // The overlay closes itself this long after the end if the player does not close it.
    static constexpr float kAutoCloseSeconds = 1.0f;
    static constexpr std::chrono::milliseconds kLoadDelay{400};
    // Preference keys of the rating dialog.
    static constexpr const char* kRatedKey = "ads.rating.rated";
    static constexpr const char* kFirstAskKey = "ads.rating.firstAsk";

    explicit DesktopAdNetwork(Engine& engine);
    ~DesktopAdNetwork() override;

    const char* name() const override { return "desktop"; }
    std::unique_ptr<RewardedVideoAd> createRewardedVideo(int placementId) override;
    std::unique_ptr<PromoVideoView> createPromoView(int placementId, int x, int y) override;
    void setRatingFirstShowDelayHours(int hours) override { ratingDelayHours_ = hours; }
    bool showRatingDialogUntilPermit() override;
    void waitIdle() override { events_.waitIdle(); }
    bool back() override;

    void setLook(AdLook look) { look_ = std::move(look); }
    const AdLook& look() const { return look_; }
    Engine& engine() { return engine_; }
    AdEventThread& events() { return events_; }
    // The video overlay on screen, or null (tests).
    AdUiRoot* overlay() const { return overlay_; }
    AdUiRoot* ratingDialog() const { return rating_; }
    // Builds the overlay; `completed` and `closed` run on the main thread.
    AdUiRoot* openOverlay(std::function<void()> completed, std::function<void()> closed);

protected:
    bool openCheckedUrl(const std::string& url) override;

private:
    class Video;
    class Promo;

    Engine& engine_;
    AdUiRoot* overlay_ = nullptr;
    AdUiRoot* rating_ = nullptr;
    int ratingDelayHours_ = 0;
    AdLook look_;
    AdEventThread events_;
};

}  // namespace platform
