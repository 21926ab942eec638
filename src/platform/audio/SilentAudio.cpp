/*
 * Moves the position of each playing source on by the frame's time, wrapping loops and finishing
 * one-shots.
 */
#include "platform/audio/SilentAudio.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

namespace platform {

SilentAudio::SilentAudio(KnownDuration knownDuration) : knownDuration_(std::move(knownDuration)) {}

void SilentAudio::update(Engine& engine) {
    advance(engine.time().unscaledDeltaTime);
}

void SilentAudio::advance(float unscaledSeconds) {
    // The negated test also turns away NaN, which would otherwise spread into each source's time.
    if (devicePaused_ || !(unscaledSeconds > 0.0f)) return;
    for (AudioSource* s : AudioSource::all()) {
        if (!s->isPlaying()) continue;
        const float pitch = std::isfinite(s->pitch) && s->pitch > 0.0f ? s->pitch : 1.0f;
        double length = knownDuration_ ? knownDuration_(s->clip) : -1.0;
        if (!(length >= 0.0)) length = kDefaultClipSeconds;
        double t = s->time + static_cast<double>(unscaledSeconds) * pitch;
        if (s->loop) {
            // With a length of 2 s, a position of 4.5 s wraps to 0.5 s.
            if (length > 0.0) t = std::fmod(t, length);
            s->time = t;
        } else if (t >= length) {
            s->time = length;
            s->finished();
        } else {
            s->time = t;
        }
    }
}

}  // namespace platform
