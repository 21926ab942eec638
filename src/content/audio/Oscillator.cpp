#include "content/audio/Oscillator.h"

#include <array>
#include <cmath>

namespace content::audio {

const float* sineTable() {
    // Function-local static: built once, thread-safe, before any factory reads it.
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[i] = static_cast<float>(std::sin(6.283185307179586 * i / kSineSize));
        return t;
    }();
    return table.data();
}

float midiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

}  // namespace content::audio
