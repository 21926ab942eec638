#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/PromoVideoView.h"
#include "platform/ads/RewardedVideoAd.h"

namespace platform {

// The platform's advertising network: rewarded videos, the promotional view, the app-rating
// dialog and the external browser. Every call is made on the main thread; the events come back
// on the network's own thread.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual const char* name() const = 0;

    virtual std::unique_ptr<RewardedVideoAd> createRewardedVideo(int placementId) = 0;
    virtual std::unique_ptr<PromoVideoView> createPromoView(int placementId, int x, int y) = 0;

    // The rating dialog is not offered before this many hours after the first request.
    virtual void setRatingFirstShowDelayHours(int hours) = 0;
    // Shows the rating dialog unless the player already rated. True when it was shown.
    virtual bool showRatingDialogUntilPermit() = 0;

    // Opens an http(s) address in the external browser. Other schemes are refused (logged):
    // the address comes from a setting that a player could edit. True when it was handed on.
    bool openUrl(std::string_view url);

    // The back key while the network shows something of its own over the game: closes it as its
    // close (or "later") button would. False when nothing of the network is shown.
    virtual bool back() { return false; }

    // Waits until the events posted so far were handed to their listeners (tests, shutdown).
    virtual void waitIdle() = 0;

protected:
    virtual bool openCheckedUrl(const std::string& url) = 0;
};

// Whether `url` is an http:// or https:// address with a host part.
bool isWebUrl(std::string_view url);

}  // namespace platform
