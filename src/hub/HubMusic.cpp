#include "hub/HubMusic.h"

#include "framework/audio/Music.h"
#include "platform/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"

namespace Kestrow::Application {

void HubMusic::onStart() {
    if (!playlist.empty() && source) {
        if (auto* backend = dynamic_cast<platform::AudioBackend*>(engine().audio()))
            backend->preload(playlist[0]);
    }
}

void HubMusic::onUpdate() {
    if (!source || playlist.empty()) return;
    // A paused section (music switched off around a video, the app in the background) waits.
    if (source->isPlaying() || source->isPaused()) return;
    if (Audio::Music::state() != Audio::Music::State::ENABLE) return;
    PlayNext();
}

void HubMusic::PlayNext() {
    const int count = static_cast<int>(playlist.size());
    const int previous = index_;
    index_ = (index_ + 1) % count;
    source->clip = playlist[static_cast<size_t>(index_)];
    source->loop = false;
    source->time = 0;
    Audio::Music::Play(source, -1, -1);
    auto* backend = dynamic_cast<platform::AudioBackend*>(engine().audio());
    if (count > 1 && backend) {
        // Made off the main thread while this one plays, so the next starts on time.
        backend->preload(playlist[static_cast<size_t>((index_ + 1) % count)]);
    }
    if (previous >= 0 && previous != index_ && count > 2) {
        const std::string& old = playlist[static_cast<size_t>(previous)];
        if (backend) backend->releaseClip(old);
        engine().resources().releaseSound(old);
    }
}

}  // namespace Kestrow::Application
