/*
 * Turns text patterns, one character per step and sixteen steps to a bar, into sounds placed on
 * the main, room and echo buses of a route. Melody lines, arpeggios and chords work out MIDI
 * pitches from the chord progression and scale, then pass through note, which caches one rendering
 * per instrument, pitch and gate; drums go straight to send. In deferred mode, note places a still
 * empty buffer with its predicted length and queues the rendering. The duck curves are gain
 * envelopes on the same swung step grid, wrapped around the loop.
 */
#include "content/audio/Composer.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Adsr.h"
#include "content/audio/Oscillator.h"

namespace content::audio {

namespace {

// Rounds towards minus infinity for positive b, so degrees below the tonic land in the octave
// beneath: -1 / 7 gives -1, not 0.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Scale step of a melody character, or INT32_MIN-like sentinel for rests and holds.
constexpr int kNoNote = -1000;
// Digits climb from the chord root and letters descend from it: 'a' is one scale step below, 'e'
// five.
int melodyStep(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'e') return -(c - 'a' + 1);
    return kNoNote;
}

}  // namespace

Composer::Composer(int stepFrames, int bars, int keyMidi, const std::array<int, 7>& scale, float swing)
    : stepFrames_(stepFrames), bars_(bars), keyMidi_(keyMidi), scale_(scale), swing_(swing) {}

// Odd steps come late by the swing fraction: with 1000 frames a step and swing 0.2, step 3 starts
// at 3200.
int Composer::stepFrame(int step) const {
    int frame = step * stepFrames_;
    if (step % 2 != 0) frame += static_cast<int>(swing_ * static_cast<float>(stepFrames_));
    return frame;
}

void Composer::setChords(std::vector<int> degrees, bool sevenths) {
    // An empty progression becomes a single tonic chord, because chordDegree takes the bar modulo
    // the chord count.
    chords_ = degrees.empty() ? std::vector<int>{0} : std::move(degrees);
    sevenths_ = sevenths;
}

int Composer::chordDegree(int bar) const {
    const int n = static_cast<int>(chords_.size());
    return chords_[static_cast<size_t>(((bar % n) + n) % n)];
}

// In a major scale, degree -1 splits into octave -1 and scale index 6, giving tonic - 12 + 11, the
// semitone below the tonic.
int Composer::degreeMidi(int degree, int tonicMidi) const {
    const int octave = floorDiv(degree, 7);
    const int within = degree - octave * 7;
    return tonicMidi + 12 * octave + scale_[static_cast<size_t>(within)];
}

std::vector<int> Composer::voicing(int bar, int lowMidi) const {
    const int root = chordDegree(bar);
    std::vector<int> notes;
    const int count = sevenths_ ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        int m = degreeMidi(root + 2 * i, keyMidi_);
        // Folds each tone into the octave starting at lowMidi, so chords stay in one register and
        // the root need not be lowest: 60, 64, 67 above 64 become 64, 67, 72.
        m = lowMidi + (((m - lowMidi) % 12) + 12) % 12;
        notes.push_back(m);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// The route's curve shapes only the main bus; the sends get none. The length is passed separately
// because a deferred sound is still empty here.
void Composer::send(const Route& to, const std::vector<float>& sound, int length, int start, float gain,
                    float pan) {
    to.main->add(sound, start, gain, pan, to.curve, length);
    // Sends are centred: the room and the echo spread the sound themselves.
    if (to.room != nullptr && to.roomSend != 0.0f)
        to.room->add(sound, start, gain * to.roomSend, to.roomPanned ? pan : 0.0f, nullptr, length);
    if (to.echo != nullptr && to.echoSend != 0.0f)
        to.echo->add(sound, start, gain * to.echoSend, 0.0f, nullptr, length);
}

// A hold stops at the end of the pattern: "0--5" gives 3 steps for the first note, and a leading
// '-' in the next pattern extends nothing.
int Composer::stepsOf(std::string_view pattern, size_t i) const {
    int steps = 1;
    while (i + steps < pattern.size() && pattern[i + steps] == '-') ++steps;
    return steps;
}

void Composer::note(const Route& to, const Instrument& instrument, int step, int lengthSteps, int midi,
                    float gain, float pan) {
    const int start = stepFrame(step);
    // An eighth of a step is left open before the next note. Swing moves both ends: with 1000
    // frames and swing 0.2, a one-step gate is 1075 frames from an even step but 675 from an odd
    // one, so the gate belongs in the cache key.
    const int gate = std::max(1, stepFrame(step + lengthSteps) - start - stepFrames_ / 8);
    auto known = std::find(instruments_.begin(), instruments_.end(), instrument);
    if (known == instruments_.end()) known = instruments_.insert(instruments_.end(), instrument);
    // The key holds the instrument's index, so instruments_ may only be appended to while cached
    // notes exist. Gain and pan stay out, since send applies them to a note rendered at unit gain.
    const auto key = std::make_tuple(static_cast<int>(known - instruments_.begin()), midi, gate);
    auto cached = notes_.find(key);
    if (cached == notes_.end()) {
        if (deferred_) {
            cached = notes_.emplace(key, std::vector<float>{}).first;
            // What renderNote will make: the gate and the audible release.
            const Adsr env(instrument.attack, instrument.decay, instrument.sustain, instrument.release, gate);
            // The queue points at the vector inside notes_, so that entry must stay in place until
            // its samples are filled in.
            deferredNotes_.push_back(
                {&cached->second, std::get<0>(key), midi, gate, std::max(1, env.length())});
        } else {
            renderNote(instrument, midiToHz(static_cast<float>(midi)), gate, 1.0f, scratch_);
            cached = notes_.emplace(key, std::move(scratch_)).first;
        }
    }
    const int length = deferred_ ? deferredLength(&cached->second) : static_cast<int>(cached->second.size());
    send(to, cached->second, length, start, gain, pan);
}

int Composer::deferredLength(const std::vector<float>* samples) const {
    for (const DeferredNote& n : deferredNotes_)
        if (n.samples == samples) return n.length;
    // Notes rendered before deferral began are not in the queue, and their real size is used.
    return static_cast<int>(samples->size());
}

void Composer::line(const Route& to, const Instrument& instrument, int bar, std::string_view pattern,
                    int tonicMidi, float gain, float pan) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const int s = melodyStep(pattern[i]);
        if (s == kNoNote) continue;
        const int step = bar * 16 + static_cast<int>(i);
        // The chord is looked up for each step, so a pattern longer than one bar follows the
        // progression.
        int root = chordDegree(step / 16);
        // Roots above the fourth degree drop an octave to keep the melody near the tonic: over
        // degree 5, '2' becomes -2 + 2, the tonic itself.
        if (root > 3) root -= 7;
        note(to, instrument, step, stepsOf(pattern, i), degreeMidi(root + s, tonicMidi), gain, pan);
    }
}

void Composer::arp(const Route& to, const Instrument& instrument, int bar, std::string_view pattern,
                   int lowMidi, float gain, float pan) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c < '0' || c > '9') continue;
        const int step = bar * 16 + static_cast<int>(i);
        const std::vector<int> tones = voicing(step / 16, lowMidi);
        const int index = c - '0';
        const int n = static_cast<int>(tones.size());
        // Indices past the chord's top tone wrap an octave up: on a triad, '4' is the second tone
        // plus 12.
        const int midi = tones[static_cast<size_t>(index % n)] + 12 * (index / n);
        note(to, instrument, step, stepsOf(pattern, i), midi, gain, pan);
    }
}

void Composer::chord(const Route& to, const Instrument& instrument, int bar, int step, int lengthSteps,
                     int lowMidi, float gain, float spread) {
    const std::vector<int> tones = voicing(bar, lowMidi);
    const int n = static_cast<int>(tones.size());
    for (int i = 0; i < n; ++i) {
        // Spreads the tones evenly from low to high: three tones at spread 0.5 sit at -0.5, 0 and
        // 0.5.
        const float pan = n > 1 ? spread * (2.0f * i / (n - 1) - 1.0f) : 0.0f;
        note(to, instrument, bar * 16 + step, lengthSteps, tones[static_cast<size_t>(i)], gain, pan);
    }
}

// Hits sound at full length whatever follows; '-' is just another silent step here.
void Composer::drum(const Route& to, const std::vector<float>& hit, int bar, std::string_view pattern,
                    float gain, float pan) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        float level = 0.0f;
        switch (pattern[i]) {
            case 'x':
                level = 1.0f;
                break;
            case 'o':
                level = 0.6f;
                break;
            case 'g':
                level = 0.3f;
                break;
            default:
                continue;
        }
        send(to, hit, static_cast<int>(hit.size()), stepFrame(bar * 16 + static_cast<int>(i)), gain * level,
             pan);
    }
}

std::vector<float> Composer::duckCurve(const std::vector<int>& steps, float depth, float seconds) const {
    const int n = frames();
    std::vector<float> curve(static_cast<size_t>(n), 1.0f);
    // Five time constants, capped at the loop length so that a dip cannot overlap its own start.
    const int length = std::min(n, static_cast<int>(seconds * 5.0f * kSampleRate));
    const float coef = std::exp(-1.0f / (seconds * kSampleRate));
    for (int step : steps) {
        const int start = stepFrame(step);
        float dip = depth;
        for (int i = 0; i < length; ++i) {
            const int f = (start + i) % n;
            // A few frames of fade-in keep the dip itself from clicking.
            const float attack = i < 96 ? static_cast<float>(i) / 96.0f : 1.0f;
            // Overlapping dips take the deeper gain instead of multiplying. The modulo carries a
            // dip near the loop's end into its beginning.
            curve[static_cast<size_t>(f)] = std::min(curve[static_cast<size_t>(f)], 1.0f - dip * attack);
            dip *= coef;
        }
    }
    return curve;
}

// Yields the same gains as duckCurve for frames from to from + count - 1, without building the
// whole loop.
void Composer::duckCurveBlock(const std::vector<int>& steps, float depth, float seconds, int from, int count,
                              float* out) const {
    const int n = frames();
    std::fill(out, out + count, 1.0f);
    const int length = std::min(n, static_cast<int>(seconds * 5.0f * kSampleRate));
    const float coef = std::exp(-1.0f / (seconds * kSampleRate));
    const int to = from + count;
    for (int step : steps) {
        const int start = stepFrame(step);
        // The dip's frames are start .. start + length - 1, wrapped: the last one in the block.
        int last = -1;
        // Each lap shifts the block by one loop to meet the unwrapped dip. With n 1000, start 900,
        // length 300 and block 0 to 128, lap 1000 gives last = 228, an exclusive bound; a dip that
        // misses the block leaves -1 and is skipped.
        for (int lap = start / n * n; lap < start + length; lap += n) {
            const int hi = std::min(to + lap, start + length);
            if (std::max(from + lap, start) < hi) last = hi - start;
        }
        float dip = depth;
        for (int i = 0; i < last; ++i) {
            const int f = (start + i) % n;
            if (f >= from && f < to) {
                const float attack = i < 96 ? static_cast<float>(i) / 96.0f : 1.0f;
                float& g = out[f - from];
                g = std::min(g, 1.0f - dip * attack);
            }
            // The decay must also run for frames outside the block, or the dip would enter it at
            // the wrong depth.
            dip *= coef;
        }
    }
}

}  // namespace content::audio
