#pragma once

#include <cstdint>
#include <vector>

namespace content::audio {

// Noise and pitch-swept percussion, each a mono one-shot. `seed` picks the noise, so the same
// call always gives the same hit.
struct Drums {
    // Sine falling from `startHz` to `endHz`, with a short click.
    static std::vector<float> kick(float startHz = 150.0f, float endHz = 48.0f, float decay = 0.32f,
                                   float click = 0.3f);
    // Band-passed noise over a short tone.
    static std::vector<float> snare(uint32_t seed, float toneHz = 190.0f, float decay = 0.13f,
                                    float brightness = 1.0f);
    // High-passed noise; `decay` of about 0.03 s closed, 0.2 s open.
    static std::vector<float> hat(uint32_t seed, float decay = 0.035f);
    // Three quick noise bursts and a tail.
    static std::vector<float> clap(uint32_t seed);
    // Soft band-passed noise with a small attack.
    static std::vector<float> shaker(uint32_t seed);
    // Short wooden knock.
    static std::vector<float> rim(float hz = 1700.0f);
    // Tom with a falling pitch.
    static std::vector<float> tom(float hz);
    // Noise splash for the first beat of a section.
    static std::vector<float> crash(uint32_t seed);
};

}  // namespace content::audio
