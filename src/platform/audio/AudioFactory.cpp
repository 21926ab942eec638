/*
 * Picks the real mixer or a silent backend and hands it to the engine, so a failed device leaves
 * the program running without sound.
 */
#include "platform/audio/AudioFactory.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"

namespace platform {

std::unique_ptr<AudioBackend> createAudioSystem(bool headless) {
    if (headless) return std::make_unique<SilentAudio>();
    std::string why;
    if (auto mixer = MixerAudio::open(MixerAudio::Settings{}, &why)) {
        LOG_INFO("audio: %d Hz stereo through the '%s' driver", mixer->frequency(), mixer->driverName());
        return mixer;
    }
    LOG_WARN("audio: no output device (%s); playing silently", why.c_str());
    return std::make_unique<SilentAudio>();
}

AudioBackend* installAudio(Engine& engine, bool headless) {
    std::unique_ptr<AudioBackend> audio = createAudioSystem(headless);
    // Taken before the move empties the unique pointer; the listener and the caller still need the
    // backend after the engine owns it.
    AudioBackend* backend = audio.get();
    engine.setAudio(std::move(audio));
    backend->pauseListener =
        engine.addPauseListener([backend](bool paused) { backend->setDevicePaused(paused); });
    return backend;
}

}  // namespace platform
