#pragma once

#include <vector>

namespace content::audio {

enum class Wave { Sine, Triangle, Saw, Pulse, Fm };

// A voice description: oscillators, envelopes and filter in plain data, rendered by renderNote.
struct Instrument {
    Wave wave = Wave::Sine;
    int unison = 1;            // 1..4 detuned copies
    float detuneCents = 0.0f;  // spread of the unison copies
    float pulseWidth = 0.5f;   // for Wave::Pulse
    float sub = 0.0f;          // level of a sine one octave down

    float attack = 0.005f;  // seconds, linear
    float decay = 0.2f;     // time constant, seconds
    float sustain = 0.6f;
    float release = 0.08f;  // time constant, seconds

    float cutoff = 0.0f;     // low-pass cutoff in Hz; 0 leaves the voice unfiltered
    float cutoffEnv = 0.0f;  // Hz added at the note start, fading with filterDecay
    float filterDecay = 0.15f;
    float resonance = 0.7f;  // filter Q
    float keyTrack = 0.0f;   // 1 moves the cutoff with the pitch (relative to A4)

    float fmRatio = 1.0f;  // modulator / carrier frequency, for Wave::Fm
    float fmIndex = 0.0f;  // modulation index in radians at the note start
    float fmIndexSustain = 0.0f;
    float fmIndexDecay = 0.3f;  // time constant, seconds

    float glideSemis = 0.0f;  // start this far off pitch and fall back exponentially
    float glideTime = 0.02f;
    float slideSemis = 0.0f;  // linear slide reached at the end of the gate
    float vibratoCents = 0.0f;
    float vibratoHz = 5.0f;
    float vibratoDelay = 0.0f;  // seconds before the vibrato fades in

    float gain = 1.0f;

    bool operator==(const Instrument&) const = default;
};

// Renders one mono note of `gateSamples` plus its release into `out` (resized to fit, at most
// `maxSamples`: a one-shot need not render past its own end).
void renderNote(const Instrument& instrument, float hz, int gateSamples, float velocity,
                std::vector<float>& out, int maxSamples = 1 << 30);

}  // namespace content::audio
