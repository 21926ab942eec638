/*
 * Plays the part of an ad network without drawing anything. The ad objects count each request,
 * read the chosen behaviour and post a job to the network's event thread, which reports back to
 * the listener through a shared slot. Jobs capture the slot and the loaded flag as shared
 * pointers, not the ad object, so a job that runs after the ad is destroyed still touches valid
 * memory. A play needs a load whose job has already run.
 */
#include "platform/ads/ScriptedAdNetwork.h"

#include "platform/Log.h"
#include "platform/ads/ListenerSlot.h"

namespace platform {

class ScriptedAdNetwork::Video : public RewardedVideoAd {
public:
    explicit Video(ScriptedAdNetwork& network)
        : network_(network), slot_(std::make_shared<ListenerSlot<RewardedVideoListener>>()) {}
    // Emptying the slot waits for a listener call in progress and silences jobs still queued. The
    // slot's mutex is not recursive, so a listener must not destroy its ad from inside a callback.
    ~Video() override { slot_->set(nullptr); }

    void setListener(RewardedVideoListener* listener) override { slot_->set(listener); }

    void load() override {
        ++network_.videoLoads_;
        auto slot = slot_;
        // The behaviour is read now, not in the job, so changing it later does not alter a load
        // already requested.
        if (network_.behaviour() == Behaviour::NotLoaded) {
            network_.events_.post([slot] { slot->call([](auto& l) { l.onVideoError(kAdErrorNoFill); }); });
            return;
        }
        auto playable = playable_;
        network_.events_.post([slot, playable] {
            // Set before the listener is told, so isPlayable() is already true when
            // onVideoPlayable arrives.
            playable->store(true);
            slot->call([](auto& l) { l.onVideoPlayable(); });
        });
    }

    bool isPlayable() const override { return playable_->load(); }

    void play() override {
        auto slot = slot_;
        // exchange takes the loaded video in one step: one load allows one play, and a second
        // play() without a new load reports kAdErrorNotReady.
        if (!playable_->exchange(false)) {
            network_.events_.post(
                [slot] { slot->call([](auto& l) { l.onVideoShowFail(kAdErrorNotReady); }); });
            return;
        }
        ++network_.videoPlays_;
        // Only CloseEarly skips the completion. A video loaded earlier still runs to its end if
        // the behaviour has since become NotLoaded.
        bool toTheEnd = network_.behaviour() != Behaviour::CloseEarly;
        // One job keeps start, complete and close in order. Each call locks the slot anew, so a
        // listener removed after the start gets neither of the others.
        network_.events_.post([slot, toTheEnd] {
            slot->call([](auto& l) { l.onVideoStart(); });
            if (toTheEnd) slot->call([](auto& l) { l.onVideoComplete(); });
            slot->call([](auto& l) { l.onVideoClose(); });
        });
    }

private:
    ScriptedAdNetwork& network_;
    SharedListenerSlot<RewardedVideoListener> slot_;
    std::shared_ptr<std::atomic<bool>> playable_ = std::make_shared<std::atomic<bool>>(false);
};

class ScriptedAdNetwork::Promo : public PromoVideoView {
public:
    Promo(ScriptedAdNetwork& network, int x, int y)
        : network_(network), slot_(std::make_shared<ListenerSlot<PromoVideoListener>>()), x_(x), y_(y) {}
    ~Promo() override { slot_->set(nullptr); }

    void setListener(PromoVideoListener* listener) override { slot_->set(listener); }
    void load() override {
        ++network_.promoLoads_;
        auto slot = slot_;
        auto ready = ready_;
        if (network_.behaviour() == Behaviour::NotLoaded) {
            network_.events_.post([slot] { slot->call([](auto& l) { l.onPromoError("no fill"); }); });
            return;
        }
        // Nothing sets the ready flag back to false, so one successful load keeps the view ready
        // through show() and hide().
        network_.events_.post([slot, ready] {
            ready->store(true);
            slot->call([](auto& l) { l.onPromoLoaded(); });
        });
    }
    void setPosition(int x, int y) override {
        x_ = x;
        y_ = y;
    }
    // Only the flag changes; showing does not depend on the view being ready.
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    bool isReadyToShow() const override { return ready_->load(); }
    bool isShown() const override { return shown_; }

private:
    ScriptedAdNetwork& network_;
    SharedListenerSlot<PromoVideoListener> slot_;
    std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
    int x_;
    int y_;
    bool shown_ = false;
};

ScriptedAdNetwork::ScriptedAdNetwork(Behaviour behaviour) : behaviour_(behaviour) {}

ScriptedAdNetwork::~ScriptedAdNetwork() = default;

std::unique_ptr<RewardedVideoAd> ScriptedAdNetwork::createRewardedVideo(int /*placementId*/) {
    return std::make_unique<Video>(*this);
}

std::unique_ptr<PromoVideoView> ScriptedAdNetwork::createPromoView(int /*placementId*/, int x, int y) {
    return std::make_unique<Promo>(*this, x, y);
}

bool ScriptedAdNetwork::showRatingDialogUntilPermit() {
    ++ratingShows_;
    return true;
}

std::vector<std::string> ScriptedAdNetwork::openedUrls() const {
    // Returns a copy made under the lock, so the caller can read it while more addresses are
    // added.
    std::lock_guard<std::mutex> lock(urlsMutex_);
    return urls_;
}

bool ScriptedAdNetwork::openCheckedUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(urlsMutex_);
    urls_.push_back(url);
    LOG_INFO("ads: would open %s", url.c_str());
    return true;
}

// Words must match exactly: "Always" gives an empty result.
std::optional<ScriptedAdNetwork::Behaviour> parseAdsBehaviour(std::string_view word) {
    if (word == "always") return ScriptedAdNetwork::Behaviour::WatchToEnd;
    if (word == "never") return ScriptedAdNetwork::Behaviour::NotLoaded;
    if (word == "close-early") return ScriptedAdNetwork::Behaviour::CloseEarly;
    return std::nullopt;
}

const char* adsBehaviourName(ScriptedAdNetwork::Behaviour behaviour) {
    switch (behaviour) {
        case ScriptedAdNetwork::Behaviour::WatchToEnd:
            return "always";
        case ScriptedAdNetwork::Behaviour::CloseEarly:
            return "close-early";
        case ScriptedAdNetwork::Behaviour::NotLoaded:
            return "never";
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can warn
    // when a new one is not handled.
    return "?";
}

}  // namespace platform
