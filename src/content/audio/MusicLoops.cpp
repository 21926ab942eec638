/*
 * Writes ten background loops in code and lists them in one table. A builder creates a MusicPiece
 * around a Composer, sets chords and ducking, makes its drum hits, writes drums, bass, harmony and
 * tunes onto the piece's buses, and sets the effects last. The chords have to be set before any
 * pitched pattern is written, since those take their notes from the bar's chord. Each builder is a
 * template argument of whole(), which renders it in one go, and of streamed(), which plays it
 * through a MusicStream; musicLoops() pairs the two.
 */
#include "content/audio/MusicLoops.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "content/audio/Composer.h"
#include "content/audio/Drums.h"
#include "content/audio/Mastering.h"
#include "content/audio/MusicPiece.h"
#include "content/audio/MusicStream.h"
#include "content/audio/PingPongDelay.h"
#include "content/audio/Reverb.h"

namespace content::audio {

namespace {

// Steps 0, 4, 8 and so on: 16 bars give 64 of them, the last being 252. The builders hand this to
// duck(), so the dips follow the beat and not the kick pattern; in turbo's last bar there is still
// a dip at step 12, where the kick rests.
std::vector<int> everyBeat(int bars) {
    std::vector<int> steps;
    for (int s = 0; s < bars * 16; s += 4) steps.push_back(s);
    return steps;
}

// --- Shared palette: the same few voices, tuned per piece, keep the loops one family. ---

Instrument pluckBass() {
    Instrument i;
    i.wave = Wave::Saw;
    i.sub = 0.6f;
    i.attack = 0.003f;
    i.decay = 0.18f;
    i.sustain = 0.45f;
    i.release = 0.04f;
    i.cutoff = 260.0f;
    // The pluck comes from the filter: it opens at 260 + 1400 = 1660 Hz and falls back with a 0.09
    // s time constant, to about 775 Hz after the first 0.09 s.
    i.cutoffEnv = 1400.0f;
    i.filterDecay = 0.09f;
    i.resonance = 1.1f;
    i.gain = 0.55f;
    return i;
}

Instrument softPad() {
    Instrument i;
    i.wave = Wave::Saw;
    i.unison = 3;
    i.detuneCents = 14.0f;
    i.attack = 0.25f;
    i.decay = 1.2f;
    i.sustain = 0.8f;
    i.release = 0.35f;
    i.cutoff = 1300.0f;
    i.resonance = 0.6f;
    // The level is low because a chord sounds several of these notes together: the four tones of a
    // seventh chord add up to 4 * 0.13 = 0.52.
    i.gain = 0.13f;
    return i;
}

Instrument leadPulse() {
    Instrument i;
    i.wave = Wave::Pulse;
    i.pulseWidth = 0.32f;
    i.unison = 2;
    i.detuneCents = 7.0f;
    i.attack = 0.008f;
    i.decay = 0.22f;
    i.sustain = 0.55f;
    i.release = 0.09f;
    i.cutoff = 1800.0f;
    i.cutoffEnv = 2600.0f;
    i.filterDecay = 0.18f;
    i.keyTrack = 0.5f;
    i.vibratoCents = 14.0f;
    i.vibratoHz = 5.5f;
    // Longer than one sixteenth at 126 bpm (about 0.12 s), so a single-step note is released
    // before the vibrato starts and only held notes waver.
    i.vibratoDelay = 0.18f;
    i.gain = 0.26f;
    return i;
}

Instrument bell() {
    Instrument i;
    i.wave = Wave::Fm;
    i.fmRatio = 3.5f;
    i.fmIndex = 2.4f;
    i.fmIndexDecay = 0.25f;
    i.attack = 0.002f;
    i.decay = 0.45f;
    // With no sustain the note dies away by itself however long the pattern holds it. The
    // modulation index also falls to 0, so the bright, inharmonic strike of the 3.5 ratio fades
    // into a plain sine.
    i.sustain = 0.0f;
    i.release = 0.3f;
    i.gain = 0.2f;
    return i;
}

Instrument marimba() {
    Instrument i;
    i.wave = Wave::Fm;
    i.fmRatio = 4.0f;
    i.fmIndex = 2.2f;
    // The modulation is gone within a few hundredths of a second, leaving a short knock at the
    // front of an almost pure tone; bell() takes about eight times as long.
    i.fmIndexDecay = 0.03f;
    i.attack = 0.001f;
    i.decay = 0.22f;
    i.sustain = 0.0f;
    i.release = 0.15f;
    i.gain = 0.32f;
    return i;
}

Instrument ePiano() {
    Instrument i;
    i.wave = Wave::Fm;
    i.fmRatio = 1.0f;
    i.fmIndex = 1.9f;
    // Unlike bell() and marimba(), the index settles above 0, so a held note keeps some overtones.
    i.fmIndexSustain = 0.35f;
    i.fmIndexDecay = 0.35f;
    i.attack = 0.003f;
    i.decay = 1.1f;
    i.sustain = 0.25f;
    i.release = 0.45f;
    i.gain = 0.16f;
    return i;
}

Instrument whistle() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.attack = 0.03f;
    i.decay = 0.4f;
    i.sustain = 0.7f;
    i.release = 0.12f;
    i.cutoff = 3000.0f;
    i.vibratoCents = 18.0f;
    i.vibratoHz = 5.0f;
    i.vibratoDelay = 0.15f;
    i.gain = 0.3f;
    return i;
}

Instrument chipArp() {
    Instrument i;
    i.wave = Wave::Pulse;
    i.pulseWidth = 0.25f;
    i.attack = 0.002f;
    // The short decay and low sustain make each note mostly attack, which keeps fast arpeggios
    // distinct.
    i.decay = 0.07f;
    i.sustain = 0.2f;
    i.release = 0.03f;
    i.cutoff = 3500.0f;
    i.gain = 0.12f;
    return i;
}

// --- bgm/bj0: sunny four-on-the-floor in C major. ---
std::unique_ptr<MusicPiece> sunnyRoll(bool streamed) {
    // 5250 frames per sixteenth are 21000 per beat, which is 126 bpm at 44100 Hz. The loop is 5250
    // * 16 * 16 = 1344000 frames, about 30.5 s. A change here must be repeated in the musicLoops()
    // table.
    auto piece = std::make_unique<MusicPiece>(Composer(5250, 16, 60, kMajor), streamed);  // 126 bpm
    Composer& c = piece->c;
    MusicPiece& band = *piece;
    // One degree per bar, cycled: the four chords come round four times in 16 bars.
    c.setChords({0, 4, 5, 3});  // C G Am F
    band.duck(everyBeat(16), 0.45f, 0.09f);
    band.padRoom = 0.6f;
    // The hits are kept through band.hit() and not as local vectors, because a deferred bus holds
    // its sounds by reference and they have to outlive it.
    const auto& kick = band.hit(Drums::kick());
    const auto& clap = band.hit(Drums::clap(11));
    const auto& hat = band.hit(Drums::hat(12, 0.03f));
    const auto& openHat = band.hit(Drums::hat(13, 0.16f));
    const auto& shaker = band.hit(Drums::shaker(14));
    const auto& crash = band.hit(Drums::crash(15));
    const auto& snare = band.hit(Drums::snare(16));

    for (int bar = 0; bar < 16; ++bar) {
        c.drum(band.dry, kick, bar, "x...x...x...x...", 0.9f);
        // The last bar adds two claps at steps 14 and 15 to lead back into the loop.
        c.drum(band.wet(band.dry, 0.7f), clap, bar, bar == 15 ? "....x.......x.xx" : "....x.......x...",
               0.35f, 0.1f);
        c.drum(band.dry, openHat, bar, "..x...x...x...x.", 0.16f, -0.3f);
        c.drum(band.dry, shaker, bar, "gogxgogxgogxgogx", 0.18f, 0.35f);
        // The bass plays on steps 2, 6, 10 and 14, between the kicks on 0, 4, 8 and 12. Its last
        // note is an octave above the chord root (7 scale steps), or a fifth (4 steps) in every
        // fourth bar. Instruments compare by value, so building pluckBass() afresh for each bar
        // still describes the same voice.
        c.line(band.ducked(), pluckBass(), bar, bar % 4 == 3 ? "..0-..0-..0-..4-" : "..0-..0-..0-..7-", 36,
               0.9f);
        c.chord(band.pads(), softPad(), bar, 0, 16, 55, 1.0f);
    }
    c.drum(band.dry, snare, 15, "........x.x.xxxx", 0.22f);
    c.drum(band.dry, crash, 0, "x...............", 0.18f);
    c.drum(band.dry, hat, 15, "xxxxxxxxxxxxxxxx", 0.05f);

    // Digits count from each bar's chord root, so the same digit changes pitch with the harmony:
    // '4' is G over the C chord and D over the G chord. Each row must stay 16 characters long, as
    // a missing one would shift everything after it by a step.
    const std::string verse =
        "4-2-0-2-4---4-5-"
        "4---2-1-0-------"
        "..0-2-4-7---4-2-"
        "4-----2-1-0---.."
        "4-2-0-2-4---4-5-"
        "4---5-4-2-------"
        "..0-2-4-7---4-2-"
        "2-4-7-----4-5-4-";
    // Follows the verse directly, so it fills bars 8 to 15. Its last eight steps are rests,
    // leaving room for the snare fill that starts at step 8 of bar 15.
    const std::string chorus =
        "7-7-4-7-9-7-4-2-"
        "7-7-4-7-8-7-4---"
        "4-4-2-4-7---4-2-"
        "4-5-4-2-0-------"
        "7-7-4-7-9-7-4-2-"
        "7-7-4-7-9---7-8-"
        "9-7-4-2-4---2-1-"
        "0-------........";
    const Instrument lead = leadPulse();
    c.line(band.wet(band.dry, 0.4f, 0.35f), lead, 0, verse + chorus, 72, 1.0f, -0.05f);
    const Instrument bells = bell();
    // The bells join at bar 8, together with the chorus.
    for (int bar = 8; bar < 16; ++bar) {
        c.arp(band.wet(band.dry, 0.75f), bells, bar, "0.1.2.1.3.2.1.2.", 67, 0.8f, 0.4f);
    }
    band.setEffects(0.45f, 3, 0.3f);
    return piece;
}

// --- bgm/bj1: driving sixteenth bass in A minor. ---
std::unique_ptr<MusicPiece> turbo(bool streamed) {
    auto piece = std::make_unique<MusicPiece>(Composer(4725, 16, 57, kMinor), streamed);  // 140 bpm
    Composer& c = piece->c;
    MusicPiece& band = *piece;
    c.setChords({0, 5, 2, 6});  // Am F C G
    band.duck(everyBeat(16), 0.5f, 0.08f);
    band.padRoom = 0.55f;
    const auto& kick = band.hit(Drums::kick(170.0f, 50.0f, 0.26f, 0.35f));
    const auto& snare = band.hit(Drums::snare(21, 200.0f, 0.12f, 1.1f));
    const auto& hat = band.hit(Drums::hat(22, 0.025f));
    const auto& openHat = band.hit(Drums::hat(23, 0.14f));
    const auto& crash = band.hit(Drums::crash(24));
    const auto& tomHi = band.hit(Drums::tom(180.0f));
    const auto& tomLo = band.hit(Drums::tom(120.0f));

    Instrument bass = pluckBass();
    // Notes here are mostly a single sixteenth, about 0.107 s at this tempo, so amplitude and
    // filter fall faster than in the shared bass to keep repeated notes apart.
    bass.decay = 0.08f;
    bass.sustain = 0.3f;
    bass.cutoffEnv = 1900.0f;
    bass.filterDecay = 0.06f;
    bass.gain = 0.5f;
    for (int bar = 0; bar < 16; ++bar) {
        // In the last bar the kick stops after step 10 and leaves the end to the toms on 10, 12
        // and 14 and the snare on 14 and 15.
        c.drum(band.dry, kick, bar, bar == 15 ? "x...x...x.x....." : "x...x...x...x..o", 0.9f);
        c.drum(band.wet(band.dry, 0.75f), snare, bar, "....x.......x...", 0.4f, 0.05f);
        c.drum(band.dry, hat, bar, "xgogxgogxgogxgog", 0.14f, 0.3f);
        c.drum(band.dry, openHat, bar, "..x...x...x...x.", 0.1f, -0.3f);
        // The rests on steps 1, 5, 9 and 13 come right after the beats, where the ducking dips;
        // the final '7' jumps up an octave.
        c.line(band.ducked(), bass, bar, "0.000.000.000.70", 33, 0.9f);
        // Pad, second crash and arpeggio all enter at bar 8, where the lead moves from verse to
        // lift.
        if (bar >= 8) {
            c.chord(band.pads(), softPad(), bar, 0, 16, 57, 0.9f);
        }
    }
    c.drum(band.dry, tomHi, 15, "..........x.x...", 0.35f, -0.3f);
    c.drum(band.dry, tomLo, 15, "..............x.", 0.4f, 0.3f);
    c.drum(band.dry, snare, 15, "..............xx", 0.25f);
    c.drum(band.dry, crash, 0, "x...............", 0.2f);
    c.drum(band.dry, crash, 8, "x...............", 0.16f);

    Instrument lead;
    lead.wave = Wave::Saw;
    lead.unison = 3;
    lead.detuneCents = 10.0f;
    lead.attack = 0.006f;
    lead.decay = 0.3f;
    lead.sustain = 0.6f;
    lead.release = 0.1f;
    lead.cutoff = 1500.0f;
    lead.cutoffEnv = 3000.0f;
    lead.filterDecay = 0.2f;
    lead.keyTrack = 0.5f;
    lead.vibratoCents = 12.0f;
    lead.vibratoDelay = 0.2f;
    lead.gain = 0.22f;
    const std::string verse =
        "0-2-4-----2-4-5-"
        "4---2---0---2---"
        "4-5-4-2-4---7---"
        "6-5-4---2---1---"
        "0-2-4-----2-4-5-"
        "4---2---0---2---"
        "4-5-7-9-7---4---"
        "5-4-2-1-0-------";
    const std::string lift =
        "7-------4-------"
        "7-------9-------"
        "7---9---7---4---"
        "8-------7-------"
        "7-------4-------"
        "7-------9-------"
        "7---9---7---4---"
        "8---7---5---4---";
    c.line(band.wet(band.dry, 0.35f, 0.3f), lead, 0, verse + lift, 69, 1.0f);
    const Instrument arp = chipArp();
    for (int bar = 8; bar < 16; ++bar) {
        c.arp(band.wet(band.dry, 0.0f, 0.3f), arp, bar, "0123210301232103", 64, 1.0f, -0.35f);
    }
    band.setEffects(0.4f, 3, 0.28f);
    return piece;
}

// --- bgm/bj2: swung, playful marimba in F major. ---
std::unique_ptr<MusicPiece> islandHop(bool streamed) {
    auto piece = std::make_unique<MusicPiece>(Composer(6300, 16, 65, kMajor, 0.18f), streamed);  // 105 bpm
    Composer& c = piece->c;
    MusicPiece& band = *piece;
    // This piece has no pad; the marimba arpeggio carries these chords.
    c.setChords({0, 5, 1, 4});  // F Dm Gm C
    band.duck(everyBeat(16), 0.3f, 0.08f);
    const auto& kick = band.hit(Drums::kick(140.0f, 52.0f, 0.25f, 0.2f));
    const auto& rim = band.hit(Drums::rim(1750.0f));
    const auto& clap = band.hit(Drums::clap(31));
    const auto& shaker = band.hit(Drums::shaker(32));
    const auto& crash = band.hit(Drums::crash(33));

    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.sub = 0.5f;
    bass.attack = 0.004f;
    bass.decay = 0.25f;
    bass.sustain = 0.35f;
    bass.release = 0.06f;
    // Each note starts a semitone flat and slides up to pitch, with a time constant of 0.03 s.
    bass.glideSemis = -1.0f;
    bass.glideTime = 0.03f;
    bass.gain = 0.55f;
    for (int bar = 0; bar < 16; ++bar) {
        c.drum(band.dry, kick, bar, "x.....x...x.....", 0.85f);
        c.drum(band.dry, rim, bar, bar % 2 ? "...x..x....x..x." : "...x..x....x....", 0.2f, 0.4f);
        c.drum(band.wet(band.dry, 0.9f), clap, bar, "....x.......x...", 0.28f, -0.1f);
        c.drum(band.dry, shaker, bar, "ogxgogxgogxgogxg", 0.2f, -0.35f);
        c.line(band.ducked(), bass, bar, bar % 4 == 3 ? "0-..4-..0-..1-2-" : "0-..4-..0-.4-...", 41, 1.0f);
        c.arp(band.wet(band.dry, 0.55f), marimba(), bar, "0.2.1.2.0.2.1.2.", 60, 0.55f, 0.3f);
    }
    c.drum(band.dry, crash, 0, "x...............", 0.14f);
    c.drum(band.dry, rim, 15, "............xxxx", 0.18f, -0.2f);

    // Eight bars, used twice below. An 'a' is one scale step under the chord root, and the last
    // bar climbs 4, 5, 6, 7 to lead into the repeat.
    const std::string tune =
        "4-5-4-2-0---...."
        "2-4-2-0-a---...."
        "4-2-4-5-7---4---"
        "4-2-1-0-1---...."
        "4-5-4-2-0---...."
        "2-4-2-0-a---...."
        "7-5-4-2-4-5-7---"
        "4---5---6---7---";
    const Instrument flute = whistle();
    c.line(band.wet(band.dry, 0.4f, 0.3f), flute, 0, tune, 77, 1.0f, -0.1f);
    Instrument high = marimba();
    high.gain = 0.4f;
    // The chords cycle every four bars, so bar 8 has the same harmony as bar 0 and the tune comes
    // out on the same notes, now on the marimba.
    c.line(band.wet(band.dry, 0.4f), high, 8, tune, 77, 1.0f, 0.15f);
    // While the marimba has the tune, the whistle drops an octave (65 against 77) and holds two
    // long notes a bar.
    for (int bar = 8; bar < 16; ++bar) c.line(band.dry, flute, bar, "0-------2-------", 65, 0.6f, -0.2f);
    band.setEffects(0.5f, 3, 0.3f);
    return piece;
}

// --- bgm/bj3: night-time chiptune in D minor. ---
std::unique_ptr<MusicPiece> nightLights(bool streamed) {
    auto piece = std::make_unique<MusicPiece>(Composer(4900, 16, 62, kMinor), streamed);  // 135 bpm
    Composer& c = piece->c;
    MusicPiece& band = *piece;
    c.setChords({0, 5, 6, 4});  // Dm Bb C Am
    band.duck(everyBeat(16), 0.35f, 0.07f);
    const auto& kick = band.hit(Drums::kick(160.0f, 46.0f, 0.3f, 0.3f));
    const auto& snare = band.hit(Drums::snare(41, 180.0f, 0.15f, 0.9f));
    const auto& hat = band.hit(Drums::hat(42, 0.03f));
    const auto& crash = band.hit(Drums::crash(43));

    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.sub = 0.4f;
    bass.attack = 0.003f;
    bass.decay = 0.15f;
    bass.sustain = 0.6f;
    bass.release = 0.03f;
    bass.gain = 0.6f;
    for (int bar = 0; bar < 16; ++bar) {
        c.drum(band.dry, kick, bar, bar % 2 ? "x..x..x...x..x.." : "x..x..x...x.....", 0.9f);
        c.drum(band.wet(band.dry, 0.85f), snare, bar, bar == 15 ? "....x.......x.xx" : "....x.......x...",
               0.4f);
        c.drum(band.dry, hat, bar, "x.x.x.x.x.x.x.xx", 0.13f, 0.25f);
        c.line(band.ducked(), bass, bar, "0.7.0.7.0.7.0.7.", 38, 0.9f);
        c.arp(band.wet(band.dry, 0.0f, 0.28f), chipArp(), bar, "0120012001200120", 62, 0.9f, -0.3f);
        // The pad is written straight to band.room here, not through pads() as in the other pieces
        // that have one.
        c.chord(band.room, softPad(), bar, 0, 16, 57, 0.9f);
    }
    c.drum(band.dry, crash, 0, "x...............", 0.18f);
    c.drum(band.dry, crash, 8, "x...............", 0.14f);

    Instrument lead;
    lead.wave = Wave::Pulse;
    lead.pulseWidth = 0.5f;
    lead.attack = 0.004f;
    lead.decay = 0.2f;
    lead.sustain = 0.6f;
    lead.release = 0.06f;
    lead.cutoff = 4000.0f;
    lead.vibratoCents = 20.0f;
    lead.vibratoHz = 6.0f;
    // One step lasts 4900 frames, about 0.111 s, so the detached single-step notes of the hook end
    // before the vibrato begins, while the held notes of the verse get it.
    lead.vibratoDelay = 0.12f;
    lead.gain = 0.17f;
    const std::string verse =
        "0-2-4-7---4-2-4-"
        "4---2---4-5-4---"
        "4-2-0-2-4---7---"
        "4-----2-----1-0-"
        "0-2-4-7---4-2-4-"
        "7---5---4-2-4---"
        "7-9-7-4-2-4-7---"
        "7-------4---2---";
    const std::string hook =
        "7.7.4.7.9.7.4.2."
        "7.4.2.0.2.4.5.4."
        "4.4.2.4.7.7.4.2."
        "4.2.1.0.a.0.1.2."
        "7.7.4.7.9.7.4.2."
        "7.4.2.0.2.4.5.4."
        "4.4.2.4.7.7.4.2."
        "4.2.1.0.0-----..";
    c.line(band.wet(band.dry, 0.3f, 0.35f), lead, 0, verse + hook, 74, 1.0f, 0.1f);
    band.setEffects(0.45f, 3, 0.32f);
    return piece;
}

// --- bgm/hub0..5: the hub's suite. Six calm sections at 90 bpm in G major played one after
// another (a little over three minutes before the first comes back); each is a seamless loop of its
// own, so any section may also follow itself. ---
struct GardenSection {
    // One scale degree per bar, cycled: four chords come round three times in the twelve bars.
    std::vector<int> chords;
    bool sevenths;
    int keyMidi;       // tonic of the section (G3 or a neighbouring key)
    int comp;          // 0 electric piano chords, 1 marimba chords, 2 plucked arpeggio
    int tuneVoice;     // 0 bell, 1 whistle, 2 marimba
    bool kick;         // the softest sections go without
    const char* tune;  // twelve bars
};

std::unique_ptr<MusicPiece> gardenSection(const GardenSection& g, bool streamed) {
    auto piece =
        std::make_unique<MusicPiece>(Composer(7350, 12, g.keyMidi, kMajor, 0.12f), streamed);  // 90 bpm
    Composer& c = piece->c;
    MusicPiece& band = *piece;
    c.setChords(g.chords, g.sevenths);
    // The kick flag changes more than the drum: without it the ducking is shallower, the rim plays
    // once a bar instead of twice, and the bass plays two notes instead of three.
    band.duck(everyBeat(12), g.kick ? 0.15f : 0.08f, 0.12f);
    band.padRoom = 0.8f;
    const auto& kick = band.hit(Drums::kick(110.0f, 50.0f, 0.3f, 0.05f));
    const auto& rim = band.hit(Drums::rim(1500.0f));
    const auto& shaker = band.hit(Drums::shaker(51));

    Instrument bass;
    bass.wave = Wave::Sine;
    bass.sub = 0.2f;
    bass.attack = 0.01f;
    bass.decay = 0.6f;
    bass.sustain = 0.5f;
    bass.release = 0.15f;
    bass.gain = 0.6f;
    Instrument pad = softPad();
    pad.wave = Wave::Triangle;
    pad.unison = 2;
    pad.attack = 0.8f;
    pad.cutoff = 1800.0f;
    pad.gain = 0.12f;
    const Instrument keys = ePiano();
    Instrument mallet = marimba();
    mallet.gain = 0.2f;
    Instrument pluck = pluckBass();
    pluck.gain = 0.16f;
    // Comping sits a little above the pad, whose window starts at keyMidi. Bass, pad, comping and
    // tune are all placed relative to keyMidi, so changing that one field moves the whole section
    // to another key.
    const int low = g.keyMidi + 4;
    for (int bar = 0; bar < 12; ++bar) {
        if (g.kick) c.drum(band.dry, kick, bar, "x.......x.....o.", 0.6f);
        c.drum(band.wet(band.dry, 1.2f), rim, bar, g.kick ? "....x.......x..." : "........x.......", 0.12f,
               0.3f);
        c.drum(band.dry, shaker, bar, "..o...o...o...og", 0.14f, -0.3f);
        c.line(band.ducked(), bass, bar, g.kick ? "0-------4---0---" : "0-----------4---", g.keyMidi - 12,
               1.0f);
        c.chord(band.pads(), pad, bar, 0, 16, g.keyMidi, 1.0f);
        if (g.comp == 0) {
            // Comped chords: on the beat, then a push on the "and" of two.
            c.chord(band.wet(band.dry, 0.5f), keys, bar, 0, 6, low, 1.0f, 0.3f);
            c.chord(band.wet(band.dry, 0.5f), keys, bar, 6, 10, low, 0.7f, 0.3f);
        } else if (g.comp == 1) {
            c.chord(band.wet(band.dry, 0.5f), mallet, bar, 0, 3, low, 0.9f, 0.3f);
            c.chord(band.wet(band.dry, 0.5f), mallet, bar, 8, 3, low, 0.7f, 0.3f);
            // The third chord is shorter because only two steps are left in the bar after step 14.
            c.chord(band.wet(band.dry, 0.5f), mallet, bar, 14, 2, low, 0.5f, 0.3f);
        } else {
            c.arp(band.wet(band.dry, 0.4f, 0.3f), pluck, bar, "0.1.2.1.3.2.1.2.", low, 1.0f, 0.25f);
        }
    }
    Instrument voice = g.tuneVoice == 1 ? whistle() : g.tuneVoice == 2 ? marimba() : bell();
    if (g.tuneVoice == 0) {
        voice.gain = 0.22f;
        voice.decay = 0.8f;
    } else {
        // Brings the other voices near the bell's 0.22: the whistle becomes 0.3 * 0.6 = 0.18 and
        // the marimba 0.32 * 0.6 = 0.192.
        voice.gain *= 0.6f;
    }
    // The whistle plays one octave above the section's tonic, bell and marimba two.
    const int tuneMidi = g.tuneVoice == 1 ? g.keyMidi + 12 : g.keyMidi + 24;
    c.line(band.wet(band.dry, 0.6f, 0.4f), voice, 0, g.tune, tuneMidi, 1.0f, 0.1f);
    band.setEffects(0.6f, 3, 0.35f);
    return piece;
}

// The order matters: garden0() to garden5() pick their section by index, and the table in
// musicLoops() names them hub0 to hub5 in the same order. Each tune is one string of 12 * 16 = 192
// characters.
const GardenSection kGarden[] = {
    // Garden: the opening theme, electric piano and bells.
    {{0, 5, 3, 4},
     true,
     55,
     0,
     0,
     true,
     "4-------2---...."
     "0-----------...."
     "4---5---7-------"
     "6---4---2-------"
     "7-------6---4---"
     "4---2-------...."
     "2---4---5---7---"
     "7-------........"
     "................"
     "4-------7-------"
     "................"
     "2---1---0-------"},
    // Meadow: marimba chords under a whistled answer.
    {{3, 4, 2, 5},
     false,
     55,
     1,
     1,
     true,
     "................"
     "0---2---4-------"
     "4---2---0---...."
     "................"
     "2---4---5-------"
     "5---4---2---...."
     "................"
     "4---5---7---5---"
     "4-------2-------"
     "................"
     "2---1---2---4---"
     "0-----------...."},
    // Brook: plucked arpeggios, no kick, a slow bell line.
    {{0, 3, 5, 4},
     true,
     55,
     2,
     0,
     false,
     "................"
     "7-----------5---"
     "4-------........"
     "2---4---2-------"
     "................"
     "5-----------4---"
     "2-------0-------"
     "................"
     "7---5---4---2---"
     "4-------........"
     "2---0---2---4---"
     "0---------------"},
    // Sunbeam: up a fifth, brighter comping and a marimba tune.
    {{0, 4, 5, 3},
     true,
     50,
     0,
     2,
     true,
     "0.2.4...4.2.0..."
     "2.4.5...4......."
     "4.5.7...7.5.4..."
     "2.......0......."
     "0.2.4...4.2.0..."
     "2.4.5...7......."
     "9.7.5...4.2.4..."
     "2..............."
     "7.5.4...5.4.2..."
     "4.2.0...2.4.5..."
     "4.2.1...2......."
     "0..............."},
    // Drift: the quiet middle, minor-leaning chords and a whistle.
    {{5, 3, 0, 4},
     true,
     55,
     2,
     1,
     false,
     "4-------5---4---"
     "2-----------...."
     "0-------2---4---"
     "5-----------...."
     "4-------2---0---"
     "2-----------...."
     "7-------5---4---"
     "4-------........"
     "................"
     "2---4---5---4---"
     "2-------0-------"
     "................"},
    // Homeward: back to the piano with bells, rounding off toward the opening.
    {{0, 5, 1, 4},
     true,
     55,
     0,
     0,
     true,
     "7-------4---5---"
     "4-------2---...."
     "2---4---5---7---"
     "5-------4-------"
     "4-------5---7---"
     "9-------7---...."
     "5---4---2---0---"
     "2-------........"
     "0---2---4---5---"
     "7-------5---4---"
     "2-------4-------"
     "0-----------...."},
};

// whole() and streamed() take a builder as a template argument of type function of bool, which
// leaves no place for a section number; so each section gets a function of its own. That also
// gives each its own remembered master gain in streamed().
std::unique_ptr<MusicPiece> garden0(bool streamed) {
    return gardenSection(kGarden[0], streamed);
}
std::unique_ptr<MusicPiece> garden1(bool streamed) {
    return gardenSection(kGarden[1], streamed);
}
std::unique_ptr<MusicPiece> garden2(bool streamed) {
    return gardenSection(kGarden[2], streamed);
}
std::unique_ptr<MusicPiece> garden3(bool streamed) {
    return gardenSection(kGarden[3], streamed);
}
std::unique_ptr<MusicPiece> garden4(bool streamed) {
    return gardenSection(kGarden[4], streamed);
}
std::unique_ptr<MusicPiece> garden5(bool streamed) {
    return gardenSection(kGarden[5], streamed);
}

// The same piece made whole or streamed.
template <std::unique_ptr<MusicPiece> (*Make)(bool)>
platform::SoundData whole() {
    return Make(false)->renderWhole();
}

// The master gain of a streamed piece is measured on its first opening (one lap made ahead),
// then known.
template <std::unique_ptr<MusicPiece> (*Make)(bool)>
std::unique_ptr<platform::SoundStream> streamed() {
    // These statics exist once per builder, because each template argument makes a separate
    // function; pieces therefore neither share a gain nor wait on each other's lock.
    static std::mutex mutex;
    static std::optional<MasterCurve> known;
    std::optional<MasterCurve> gain;
    {
        // The lock covers only the copy, not the slow construction below. Two threads opening a
        // piece for the first time may both measure it, and each then stores its curve.
        std::lock_guard lock(mutex);
        gain = known;
    }
    // The pointer refers to the local copy and is good only until this function returns; null
    // makes the stream measure its own gain.
    auto stream = std::make_unique<MusicStream>(Make(true), gain ? &*gain : nullptr);
    std::lock_guard lock(mutex);
    known = stream->masterCurve();
    return stream;
}

}  // namespace

const std::vector<MusicLoop>& musicLoops() {
    // Built on the first call, safely across threads, and kept until the program ends, so the
    // returned reference stays valid. The step length and bar count repeat what each builder
    // passes to its Composer, and nothing here checks that they agree. The table stores only
    // function pointers, so listing the loops renders no sound.
    static const std::vector<MusicLoop> loops = {
        {"bgm/bj0", "Sunny Roll: bright four-on-the-floor, C major, 126 bpm", 5250, 16, whole<sunnyRoll>,
         streamed<sunnyRoll>},
        {"bgm/bj1", "Turbo: driving sixteenth bass, A minor, 140 bpm", 4725, 16, whole<turbo>,
         streamed<turbo>},
        {"bgm/bj2", "Island Hop: swung marimba and whistle, F major, 105 bpm", 6300, 16, whole<islandHop>,
         streamed<islandHop>},
        {"bgm/bj3", "Night Lights: chiptune arpeggios, D minor, 135 bpm", 4900, 16, whole<nightLights>,
         streamed<nightLights>},
        {"bgm/hub0", "Garden: calm electric piano and bells, G major, 90 bpm", 7350, 12, whole<garden0>,
         streamed<garden0>},
        {"bgm/hub1", "Meadow: marimba chords, whistled answer, G major, 90 bpm", 7350, 12, whole<garden1>,
         streamed<garden1>},
        {"bgm/hub2", "Brook: plucked arpeggios, slow bells, no kick, G major, 90 bpm", 7350, 12,
         whole<garden2>, streamed<garden2>},
        {"bgm/hub3", "Sunbeam: brighter piano, marimba tune, D major, 90 bpm", 7350, 12, whole<garden3>,
         streamed<garden3>},
        {"bgm/hub4", "Drift: quiet middle, whistle, G major, 90 bpm", 7350, 12, whole<garden4>,
         streamed<garden4>},
        {"bgm/hub5", "Homeward: piano and bells leading back, G major, 90 bpm", 7350, 12, whole<garden5>,
         streamed<garden5>},
    };
    return loops;
}

}  // namespace content::audio
