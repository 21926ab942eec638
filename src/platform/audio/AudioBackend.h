#pragma once

#include <string_view>

#include "platform/EngineSystems.h"
#include "platform/ListenerToken.h"

namespace platform {

// What main() and the app's life cycle need from an audio system beyond the per-frame update.
class AudioBackend : public AudioSystem {
public:
    // Silences the whole output while the app is in the background; sources keep their own
    // paused flags and their time stands still.
    virtual void setDevicePaused(bool paused) = 0;
    virtual bool devicePaused() const = 0;
    // Drops converted clips that no channel is playing (scene change, low memory).
    virtual void releaseCache() {}
    // Drops the converted clips of one path that no channel is playing (music played in turn).
    virtual void releaseClip(std::string_view /*clip*/) {}
    // Converts a clip ahead of its first play, off the main thread where the backend has one.
    virtual void preload(std::string_view /*clip*/, float /*pitch*/ = 1.0f) {}
    // False for the silent backend.
    virtual bool producesSound() const = 0;
    virtual const char* name() const = 0;

    // The engine's pause report reaches the backend while this lives (set by installAudio).
    ListenerToken pauseListener;
};

}  // namespace platform
