/*
 * Measures how loud a sound is, derives one gain and a soft knee from that, and applies them.
 * master() chains measure() and masterCurve() over a finished buffer, while LevelSum gathers the
 * same peak and RMS block by block for sound that is never held whole. Levels are in dB with a
 * floor of -120, and sample counts cover the interleaved values of every channel.
 */
#include "content/audio/Mastering.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Oscillator.h"

namespace content::audio {

namespace {

float toDb(double linear) {
    return linear > 1e-6 ? static_cast<float>(20.0 * std::log10(linear)) : -120.0f;
}
float fromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

template <class Sample>
Loudness measureSamples(const Sample* s, size_t count, int channels, float scale) {
    Loudness out;
    if (count == 0 || channels <= 0) return out;
    double peak = 0.0, sum = 0.0;
    const size_t window = static_cast<size_t>(kSampleRate / 20) * channels;
    double windowSum = 0.0, bestWindow = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double v = static_cast<double>(s[i]) * scale;
        peak = std::max(peak, std::abs(v));
        sum += v * v;
        windowSum += v * v;
        // Once the window is full, the value leaving it is subtracted, so the 50 ms energy slides
        // along without being summed afresh. Rounding can leave a tiny negative sum, hence the
        // clamp to 0 before the square root.
        if (i >= window) {
            const double old = static_cast<double>(s[i - window]) * scale;
            windowSum -= old * old;
        }
        bestWindow = std::max(bestWindow, windowSum);
    }
    out.peakDb = toDb(peak);
    out.rmsDb = toDb(std::sqrt(sum / static_cast<double>(count)));
    out.shortTermRmsDb =
        toDb(std::sqrt(std::max(bestWindow, 0.0) / static_cast<double>(std::min(window, count))));
    return out;
}

}  // namespace

Loudness measure(const std::vector<float>& samples, int channels) {
    return measureSamples(samples.data(), samples.size(), channels, 1.0f);
}

Loudness measure(const platform::SoundData& sound) {
    return measureSamples(sound.samples.data(), sound.samples.size(), sound.channels, 1.0f / 32768.0f);
}

MasterCurve masterCurve(const Loudness& now, const MasterTarget& target) {
    MasterCurve m;
    if (now.peakDb <= -119.0f) return m;
    const float current = target.shortTerm ? now.shortTermRmsDb : now.rmsDb;
    // Example: a target of -14 dB for a sound at -20 dB asks for +6 dB. With the peak at -2 dB, a
    // ceiling of -1 dB and 4 dB of drive, the limit is -1 + 4 + 2 = 5 dB, so 5 dB is used.
    float gainDb = target.rmsDb - current;
    // Quiet-but-spiky sounds stop at the drive limit rather than being squashed flat.
    gainDb = std::min(gainDb, target.ceilingDb + target.driveDb - now.peakDb);
    m.active = true;
    m.gain = fromDb(gainDb);
    const float ceiling = fromDb(target.ceilingDb);
    // knee + room equals the ceiling, the level apply()'s tanh approaches.
    m.knee = 0.8f * ceiling;
    m.room = ceiling - m.knee;
    return m;
}

void master(std::vector<float>& samples, int channels, const MasterTarget& target) {
    const MasterCurve m = masterCurve(measure(samples, channels), target);
    if (!m.active) return;
    for (float& v : samples) v = m.apply(v);
}

void LevelSum::add(const float* samples, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const double v = static_cast<double>(samples[i]) * 1.0f;
        peak = std::max(peak, std::abs(v));
        sum += v * v;
    }
    count += n;
}

// shortTermRmsDb stays at its -120 default, so pair this result only with a target whose shortTerm
// is false.
Loudness LevelSum::loudness() const {
    Loudness out;
    if (count == 0) return out;
    out.peakDb = toDb(peak);
    out.rmsDb = toDb(std::sqrt(sum / static_cast<double>(count)));
    return out;
}

void fadeOut(std::vector<float>& samples, int channels, int frames) {
    const int total = static_cast<int>(samples.size()) / channels;
    frames = std::min(frames, total);
    for (int f = 0; f < frames; ++f) {
        // f counts back from the last frame, which is multiplied by 0; with frames = 4 the ones
        // before it get 0.25, 0.5 and 0.75.
        const float g = static_cast<float>(f) / static_cast<float>(frames);
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(total - 1 - f) * channels + c] *= g;
    }
}

platform::SoundData toSoundData(const std::vector<float>& samples, int channels) {
    platform::SoundData out;
    out.sampleRate = kSampleRate;
    out.channels = channels;
    out.samples.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out.samples[i] = toPcm(samples[i]);
    return out;
}

}  // namespace content::audio
