#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdEventThread.h"
#include "platform/ads/AdNetwork.h"

namespace platform {

// The headless ad network: no pictures, a behaviour chosen by the test driver or --ads. Its
// events still come from its own thread, as a real network's do.
class ScriptedAdNetwork : public AdNetwork {
public:
    enum class Behaviour {
        WatchToEnd,  // videos load and are watched to their end
        CloseEarly,  // videos load and are closed before their end
        NotLoaded,   // no video ever loads
    };

    explicit ScriptedAdNetwork(Behaviour behaviour = Behaviour::WatchToEnd);
    ~ScriptedAdNetwork() override;

    const char* name() const override { return "scripted"; }
    std::unique_ptr<RewardedVideoAd> createRewardedVideo(int placementId) override;
    std::unique_ptr<PromoVideoView> createPromoView(int placementId, int x, int y) override;
    void setRatingFirstShowDelayHours(int hours) override { ratingDelayHours_ = hours; }
    bool showRatingDialogUntilPermit() override;
    void waitIdle() override { events_.waitIdle(); }

    // Applies to loads and plays from now on; a video already loaded stays loaded.
    void setBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    Behaviour behaviour() const { return behaviour_; }

    // What happened, for tests.
    int videoLoads() const { return videoLoads_; }
    int videoPlays() const { return videoPlays_; }
    int promoLoads() const { return promoLoads_; }
    int ratingShows() const { return ratingShows_; }
    int ratingDelayHours() const { return ratingDelayHours_; }
    std::vector<std::string> openedUrls() const;

    AdEventThread& events() { return events_; }

protected:
    bool openCheckedUrl(const std::string& url) override;

private:
    class Video;
    class Promo;

    std::atomic<Behaviour> behaviour_;
    std::atomic<int> videoLoads_{0};
    std::atomic<int> videoPlays_{0};
    std::atomic<int> promoLoads_{0};
    int ratingShows_ = 0;
    int ratingDelayHours_ = 0;
    mutable std::mutex urlsMutex_;
    std::vector<std::string> urls_;
    AdEventThread events_;  // last: stopped first, before the state its jobs touch
};

// --ads always|never|close-early. Empty when the word is none of them.
std::optional<ScriptedAdNetwork::Behaviour> parseAdsBehaviour(std::string_view word);
const char* adsBehaviourName(ScriptedAdNetwork::Behaviour behaviour);

}  // namespace platform
