/*
 * Synthesises percussion hits sample by sample and returns each as a vector of mono floats. The
 * loops size their output from a duration, turn time constants into per-sample factors of the form
 * exp(-1 / (seconds * kSampleRate)), and multiply their envelopes by those factors as they run.
 * Noise hits build their own Rng and filters on entry, so nothing carries over from one call to
 * the next. tom() has no loop of its own and is a retuned kick().
 */
#include "content/audio/Drums.h"

#include <cmath>

#include "content/audio/Oscillator.h"
#include "content/audio/Rng.h"
#include "content/audio/Svf.h"

namespace content::audio {

namespace {

int samplesFor(float seconds) {
    return static_cast<int>(seconds * kSampleRate);
}

}  // namespace

std::vector<float> Drums::kick(float startHz, float endHz, float decay, float click) {
    // Five time constants leave the body at exp(-5), under 1% of its start, where the buffer ends:
    // the default decay of 0.32 s gives 1.6 s.
    const int n = samplesFor(decay * 5.0f);
    std::vector<float> out(static_cast<size_t>(n));
    const float* sine = sineTable();
    uint32_t phase = 0;
    const float pitchCoef = std::exp(-1.0f / (0.035f * kSampleRate));
    const float ampCoef = std::exp(-1.0f / (decay * kSampleRate));
    const float clickCoef = std::exp(-1.0f / (0.004f * kSampleRate));
    // sweep is the pitch excess over endHz. With the defaults, 150 Hz at the start has fallen to
    // about 48 + 102 * 0.37 = 86 Hz after 35 ms.
    float sweep = startHz - endHz, amp = 1.0f, clk = click;
    for (int i = 0; i < n; ++i) {
        const float attack = i < 64 ? static_cast<float>(i) / 64.0f : 1.0f;
        float s = sineAt(sine, phase);
        // Gentle saturation thickens the body without hard edges.
        const float x = 1.6f * s;
        // At s = 1, x is 1.6 and the result about 0.76; near zero the gain is 0.8 * 1.6 = 1.28, so
        // quiet parts are lifted and peaks held.
        s = 0.8f * x * (27.0f + x * x) / (27.0f + 9.0f * x * x);  // tanh, near enough for |x| < 2
        out[i] = attack * amp * s + clk * sineAt(sine, phase * 7u);
        phase += phaseStep(endHz + sweep);
        sweep *= pitchCoef;
        amp *= ampCoef;
        clk *= clickCoef;
    }
    return out;
}

std::vector<float> Drums::snare(uint32_t seed, float toneHz, float decay, float brightness) {
    const int n = samplesFor(decay * 6.0f);
    std::vector<float> out(static_cast<size_t>(n));
    Rng rng(seed);
    Svf band, high;
    band.set(3200.0f * brightness, 0.6f);
    high.set(700.0f, 0.7f);
    const float* sine = sineTable();
    uint32_t phase = 0;
    const float noiseCoef = std::exp(-1.0f / (decay * kSampleRate));
    const float toneCoef = std::exp(-1.0f / (0.05f * kSampleRate));
    float noiseAmp = 1.0f, toneAmp = 0.7f;
    for (int i = 0; i < n; ++i) {
        float noise = high.high(band.band(rng.bipolar()) * 2.0f + 0.3f * rng.bipolar());
        out[i] = noiseAmp * noise * 0.8f + toneAmp * sineAt(sine, phase);
        // The tone's own envelope also bends its pitch: 190 Hz starts 21% sharp, near 230 Hz, and
        // settles as toneAmp fades.
        phase += phaseStep(toneHz * (1.0f + 0.3f * toneAmp));
        noiseAmp *= noiseCoef;
        toneAmp *= toneCoef;
    }
    return out;
}

std::vector<float> Drums::hat(uint32_t seed, float decay) {
    const int n = samplesFor(decay * 6.0f);
    std::vector<float> out(static_cast<size_t>(n));
    Rng rng(seed);
    Svf high, band;
    high.set(7000.0f, 0.7f);
    band.set(10000.0f, 0.8f);
    const float coef = std::exp(-1.0f / (decay * kSampleRate));
    float amp = 1.0f;
    for (int i = 0; i < n; ++i) {
        float x = rng.bipolar();
        out[i] = amp * (high.high(x) * 0.7f + band.band(x) * 0.5f);
        amp *= coef;
    }
    return out;
}

std::vector<float> Drums::clap(uint32_t seed) {
    const int n = samplesFor(0.35f);
    std::vector<float> out(static_cast<size_t>(n));
    Rng rng(seed);
    Svf band;
    band.set(1300.0f, 1.2f);
    const int burst = samplesFor(0.009f);
    const float tailCoef = std::exp(-1.0f / (0.07f * kSampleRate));
    const float burstCoef = std::exp(-1.0f / (0.003f * kSampleRate));
    float tail = 1.0f, b = 1.0f;
    for (int i = 0; i < n; ++i) {
        // Restarting b every 9 ms gives the three bursts; with a 3 ms time constant each has
        // dropped to about 5% before the next. The tail is held at 1 until they end, so it enters
        // at full level.
        if (i < 3 * burst && i % burst == 0) b = 1.0f;
        float amp = i < 3 * burst ? b : tail;
        if (i >= 3 * burst) tail *= tailCoef;
        b *= burstCoef;
        out[i] = amp * band.band(rng.bipolar()) * 2.5f;
    }
    return out;
}

std::vector<float> Drums::shaker(uint32_t seed) {
    const int n = samplesFor(0.09f);
    std::vector<float> out(static_cast<size_t>(n));
    Rng rng(seed);
    Svf band;
    band.set(6500.0f, 1.0f);
    const int attack = samplesFor(0.012f);
    const float coef = std::exp(-1.0f / (0.022f * kSampleRate));
    float amp = 1.0f;
    for (int i = 0; i < n; ++i) {
        // amp stays at 1 during the ramp, so the decay takes over at the level the attack reaches.
        float env = i < attack ? static_cast<float>(i) / attack : amp;
        if (i >= attack) amp *= coef;
        out[i] = env * band.band(rng.bipolar()) * 1.5f;
    }
    return out;
}

std::vector<float> Drums::rim(float hz) {
    const int n = samplesFor(0.12f);
    std::vector<float> out(static_cast<size_t>(n));
    const float* sine = sineTable();
    uint32_t p1 = 0, p2 = 0;
    const float coef = std::exp(-1.0f / (0.018f * kSampleRate));
    float amp = 1.0f;
    for (int i = 0; i < n; ++i) {
        out[i] = amp * (0.7f * sineAt(sine, p1) + 0.3f * sineAt(sine, p2));
        p1 += phaseStep(hz);
        p2 += phaseStep(hz * 2.71f);
        amp *= coef;
    }
    return out;
}

std::vector<float> Drums::tom(float hz) {
    return kick(hz * 1.6f, hz, 0.18f, 0.1f);
}

std::vector<float> Drums::crash(uint32_t seed) {
    const int n = samplesFor(1.6f);
    std::vector<float> out(static_cast<size_t>(n));
    Rng rng(seed);
    Svf high;
    high.set(5000.0f, 0.6f);
    const float coef = std::exp(-1.0f / (0.45f * kSampleRate));
    float amp = 1.0f;
    for (int i = 0; i < n; ++i) {
        out[i] = amp * high.high(rng.bipolar());
        amp *= coef;
    }
    return out;
}

}  // namespace content::audio
