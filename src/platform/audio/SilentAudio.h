#pragma once

#include <functional>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Keeps every source's state as if it played, without output: headless runs and machines
// without an audio device. Time advances by the frame's unscaled time times the pitch; a
// one-shot ends when its clip's length has passed, a loop goes on.
class SilentAudio : public AudioBackend {
public:
    // Seconds of a clip if its sound data is already made, else a negative value. It must never
    // make the sound: synthesizing music headless would cost a run hundreds of milliseconds.
    using KnownDuration = std::function<double(std::string_view clip)>;

    static constexpr double kDefaultClipSeconds = 1.0;

    explicit SilentAudio(KnownDuration knownDuration = {});

    void update(Engine& engine) override;
    // For callers without an engine (tests, tools).
    void advance(float unscaledSeconds);

    void setDevicePaused(bool paused) override { devicePaused_ = paused; }
    bool devicePaused() const override { return devicePaused_; }
    bool producesSound() const override { return false; }
    const char* name() const override { return "silent"; }

private:
    KnownDuration knownDuration_;
    bool devicePaused_ = false;
};

}  // namespace platform
