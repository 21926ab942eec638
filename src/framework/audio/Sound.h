#pragma once

#include <functional>

namespace platform {
class AudioSource;
}

namespace Kestrow {
class Node;
}

namespace Kestrow::Audio {

// The player's sound-effects switch ("states.sound", 0 = on) and the playing operations that
// respect it.
class Sound {
public:
    enum class State { ENABLE = 0, DISABLE = 1 };

    static State state();
    // volume/pitch of -1 keep the source's own.
    static void Play(platform::AudioSource* source, double volume, double pitch);
    static void Play(Kestrow::Node* parent, platform::AudioSource* source);
    static void Stop(platform::AudioSource* source);
    static void Fade(platform::AudioSource* source, double time, double start, double finish,
                     std::function<void(platform::AudioSource*)> action, bool play);
    static State ChangeState();
    static void SwitchOn();
    static void SwitchOff();
    // Reads the stored setting again (start-up, tests).
    static void Load();

private:
    static State& current();
};

}  // namespace Kestrow::Audio
