/*
 * Keeps the play state of sources and a process-wide list of them, which a backend polls; no sound
 * is made here.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<AudioSource*>& registry() {
    // Built on first use, so it exists before the first source registers itself.
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

AudioSource::AudioSource() { registry().push_back(this); }

AudioSource::~AudioSource() { std::erase(registry(), this); }

const std::vector<AudioSource*>& AudioSource::all() { return registry(); }

void AudioSource::play() {
    playing_ = true;
    paused_ = false;
    time = 0.0;
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time = 0.0;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unpause() { paused_ = false; }

void AudioSource::pauseAll() {
    for (AudioSource* s : registry()) {
        if (s->playing_ && !s->paused_) {
            s->paused_ = true;
            // Marks just the sources this call paused, so resumeAll() leaves alone those that were
            // already paused.
            s->pausedByAll_ = true;
        }
    }
}

void AudioSource::resumeAll() {
    for (AudioSource* s : registry()) {
        if (s->pausedByAll_) {
            s->paused_ = false;
            s->pausedByAll_ = false;
        }
    }
}

}  // namespace platform
