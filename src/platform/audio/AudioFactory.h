#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class Engine;

// The SDL_mixer backend when an audio device opens, else the silent one (one log line says
// why). Headless never opens a device.
std::unique_ptr<AudioBackend> createAudioSystem(bool headless);

// createAudioSystem() handed to the engine, with the device paused while the app is in the
// background. Returns the backend the engine now owns.
AudioBackend* installAudio(Engine& engine, bool headless);

}  // namespace platform
