#pragma once

#include <functional>

namespace platform {
class AudioSource;
}

namespace Kestrow::Audio {

// The player's music switch ("states.music", 0 = on). Switching it off or on from code (around
// videos) pauses or resumes every audio source of the application and is not stored.
class Music {
public:
    enum class State { ENABLE = 0, DISABLE = 1 };

    static State state();
    static void Play(platform::AudioSource* source, double volume, double pitch);
    static void Stop(platform::AudioSource* source);
    static void Fade(platform::AudioSource* source, double time, double start, double finish,
                     std::function<void(platform::AudioSource*)> action, bool play);
    static State ChangeState();
    static void SwitchOn();
    static void SwitchOff();
    static void Load();

private:
    static State& current();
};

}  // namespace Kestrow::Audio
