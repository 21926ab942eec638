#pragma once

#include <array>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/audio/Instrument.h"
#include "content/audio/Mix.h"

namespace content::audio {

// Where a voice goes: its bus plus optional reverb and echo sends, so each note is rendered once.
struct Route {
    Route(Mix& bus) : main(&bus) {}  // NOLINT: a plain bus is the common case
    Route(Mix& bus, Mix* roomBus, float roomLevel, Mix* echoBus = nullptr, float echoLevel = 0.0f)
        : main(&bus), room(roomBus), roomSend(roomLevel), echo(echoBus), echoSend(echoLevel) {}

    Mix* main;
    Mix* room = nullptr;
    float roomSend = 0.0f;
    Mix* echo = nullptr;
    float echoSend = 0.0f;
    // A gain per frame of the loop on the way to the main bus (ducking), so a ducked voice
    // needs no bus of its own.
    const std::vector<float>* curve = nullptr;
    // The room hears the voice where it is panned (a pad bed), not centred.
    bool roomPanned = false;
};

// Writes a looping piece on a grid of sixteenth steps, bar by bar over a chord progression.
//
// Patterns are strings of one character per sixteenth (16 per bar, several bars in a row):
//   '.' rest, '-' hold the previous note,
//   melody/bass: '0'..'9' scale steps above the bar's chord root, 'a'..'e' one to five below;
//   arpeggios:   '0'..'9' chord tones upwards from the bottom of the voicing window;
//   drums:       'x' full hit, 'o' softer, 'g' ghost.
class Composer {
public:
    Composer(int stepFrames, int bars, int keyMidi, const std::array<int, 7>& scale, float swing = 0.0f);

    int frames() const { return stepFrames_ * 16 * bars_; }
    int stepFrames() const { return stepFrames_; }
    int bars() const { return bars_; }
    // Frame of a sixteenth step, with swing pushing the off-beat sixteenths late.
    int stepFrame(int step) const;

    // Chord root per bar as a scale degree of the key (0 = tonic); repeated to fill the bars.
    void setChords(std::vector<int> degrees, bool sevenths = false);
    int chordDegree(int bar) const;
    // MIDI note of a scale degree (any integer) counted from `tonicMidi`.
    int degreeMidi(int degree, int tonicMidi) const;
    // Chord tones of a bar placed inside [lowMidi, lowMidi + 12), ascending.
    std::vector<int> voicing(int bar, int lowMidi) const;

    // Melody or bass relative to each bar's chord root; roots above the fourth degree fold down
    // an octave so lines stay in one register.
    void line(const Route& to, const Instrument& instrument, int bar, std::string_view pattern, int tonicMidi,
              float gain, float pan = 0.0f);
    void arp(const Route& to, const Instrument& instrument, int bar, std::string_view pattern, int lowMidi,
             float gain, float pan = 0.0f);
    // Holds the bar's chord for `lengthSteps` from `step` within the bar.
    void chord(const Route& to, const Instrument& instrument, int bar, int step, int lengthSteps, int lowMidi,
               float gain, float spread = 0.4f);
    void drum(const Route& to, const std::vector<float>& hit, int bar, std::string_view pattern, float gain,
              float pan = 0.0f);
    void note(const Route& to, const Instrument& instrument, int step, int lengthSteps, int midi, float gain,
              float pan = 0.0f);

    // Gain curve that dips after every step listed (sidechain feel); wraps around the loop.
    std::vector<float> duckCurve(const std::vector<int>& steps, float depth, float seconds) const;
    // Frames [from, from + count) of that curve, the same values, without the whole.
    void duckCurveBlock(const std::vector<int>& steps, float depth, float seconds, int from, int count,
                        float* out) const;

    // From now on a note is not rendered when it is written: its vector stays empty, and whoever
    // renders the buses makes it as they play (a streamed loop, with a NoteVoice per use). Its
    // buses must be deferred, and are handed its length.
    void deferNotes() { deferred_ = true; }
    struct DeferredNote {
        std::vector<float>* samples;  // empty until rendered
        int instrument;
        int midi;
        int gate;
        int length;
    };
    const std::vector<DeferredNote>& deferredNotes() const { return deferredNotes_; }
    const Instrument& instrument(int index) const { return instruments_[static_cast<size_t>(index)]; }

private:
    int stepsOf(std::string_view pattern, size_t i) const;
    int deferredLength(const std::vector<float>* samples) const;
    static void send(const Route& to, const std::vector<float>& sound, int length, int start, float gain,
                     float pan);

    int stepFrames_;
    int bars_;
    int keyMidi_;
    std::array<int, 7> scale_;
    float swing_;
    std::vector<int> chords_{0};
    bool sevenths_ = false;
    std::vector<float> scratch_;
    // Loops repeat themselves: a note of the same voice, pitch and length is rendered once.
    std::vector<Instrument> instruments_;
    std::map<std::tuple<int, int, int>, std::vector<float>> notes_;
    bool deferred_ = false;
    std::vector<DeferredNote> deferredNotes_;
};

inline constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
inline constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
inline constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};

}  // namespace content::audio
