#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

// A sound player on an object. The audio backend mixes every playing source; without a backend
// (headless) sources keep their state but make no sound.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::string clip;  // sound resource path
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool music = false;  // streamed on the music channel

    void play();
    void stop();
    void pause();
    void unpause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip; the backend advances it.
    double time = 0.0;
    // Increases on every play(), so a backend notices a restart.
    int playCount() const { return playCount_; }

    // Called by the backend when a one-shot clip ran out.
    void finished() { playing_ = false; }

    // Pauses and resumes every source of the application (used around full-screen videos).
    static void pauseAll();
    static void resumeAll();
    static const std::vector<AudioSource*>& all();

    // Unique for the life of the application, so a backend never takes a new source made at a
    // freed address for the old one.
    uint64_t serial() const { return serial_; }

private:
    bool playing_ = false;
    bool paused_ = false;
    bool pausedByAll_ = false;
    int playCount_ = 0;
    inline static uint64_t nextSerial_ = 0;
    uint64_t serial_ = ++nextSerial_;
};

}  // namespace platform
