#pragma once

#include <functional>

namespace platform {
class AudioSource;
}

namespace Kestrow::Audio {

// Tweens a source's volume (in-out sine); the tween dies with the source.
class VolumeFade {
public:
    static void Start(platform::AudioSource* source, double time, double start, double finish,
                      std::function<void(platform::AudioSource*)> action, bool play);
};

}  // namespace Kestrow::Audio
