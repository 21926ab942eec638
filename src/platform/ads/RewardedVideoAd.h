#pragma once

namespace platform {

// Events of a rewarded video. The ad network calls them on its own thread, never on the main
// thread: a listener only hands them over (see AdsAdapter's queue).
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onVideoPlayable() {}
    virtual void onVideoStart() {}
    // Comes before onVideoClose when the video ran to its end.
    virtual void onVideoComplete() {}
    virtual void onVideoClose() {}
    virtual void onVideoClick() {}
    virtual void onVideoError(int /*code*/) {}
    virtual void onVideoShowFail(int /*code*/) {}
};

// Error codes the networks report.
enum AdErrorCode : int {
    kAdErrorNoFill = 1001,      // nothing to show could be loaded
    kAdErrorNotReady = 1002,    // play() without a loaded video
    kAdErrorInterrupted = 1003  // the video could not go on
};

// One rewarded-video placement. Main thread only; destroying it stops its events (any event
// already on its way is dropped before the destructor returns).
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    // The listener must outlive this object or be replaced by null first.
    virtual void setListener(RewardedVideoListener* listener) = 0;
    // Starts loading; onVideoPlayable (or onVideoError) follows on the network's thread.
    virtual void load() = 0;
    virtual bool isPlayable() const = 0;
    // Plays the loaded video: start, complete (when watched to the end), close.
    virtual void play() = 0;
};

}  // namespace platform
