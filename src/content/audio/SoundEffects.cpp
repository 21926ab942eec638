/*
 * Synthesises the game's short sound effects, with no recorded samples. Each effect function opens
 * an Fx pad of fixed length, places notes, drum hits and noise sweeps on it at times in seconds,
 * and returns finish(), which adds the room, fades the end and brings the sound to a common
 * loudness. Gains inside an effect therefore set the balance between its layers more than its
 * final level. Noise seeds are constants, so a given effect comes out the same each time.
 * soundEffects() lists the functions with their names and uses.
 */
#include "content/audio/SoundEffects.h"

#include <cmath>

#include "content/audio/Drums.h"
#include "content/audio/Instrument.h"
#include "content/audio/Mastering.h"
#include "content/audio/Mix.h"
#include "content/audio/Oscillator.h"
#include "content/audio/Reverb.h"
#include "content/audio/Rng.h"
#include "content/audio/Svf.h"

namespace content::audio {

namespace {

// Loudest 50 ms at -13 dBFS: effects sit a few dB over the music.
constexpr MasterTarget kEffectTarget{-13.0f, true, -1.0f, 0.0f};

int frameAt(float seconds) {
    return static_cast<int>(seconds * kSampleRate);
}

// A mono sketch pad for one effect: notes, hits and noise sweeps at times in seconds.
class Fx {
public:
    // The dry mix and the room send have the same length, so a frame number means the same moment
    // in both.
    explicit Fx(float seconds) : mix_(1, frameAt(seconds), false), room_(1, frameAt(seconds), false) {}

    void note(const Instrument& in, float at, float gate, float midi, float gain, float roomSend = 0.0f) {
        // The last argument caps the note at the frames left on the pad, so no time goes into
        // samples past its end.
        renderNote(in, midiToHz(midi), frameAt(gate), 1.0f, scratch_, mix_.frames() - frameAt(at));
        mix_.add(scratch_, frameAt(at), gain);
        if (roomSend > 0.0f) {
            // The send is scaled by the note's own gain, so changing a note's level keeps its
            // share of room: gain 0.5 with send 0.3 puts 0.15 into the room.
            room_.add(scratch_, frameAt(at), gain * roomSend);
            usesRoom_ = true;
        }
    }
    void hit(const std::vector<float>& sound, float at, float gain) { mix_.add(sound, frameAt(at), gain); }

    // Noise through a band-pass whose centre glides from `fromHz` to `toHz`; attack then decay.
    void sweep(uint32_t seed, float at, float seconds, float fromHz, float toHz, float q, float gain) {
        const int n = frameAt(seconds);
        scratch_.assign(static_cast<size_t>(n), 0.0f);
        Rng rng(seed);
        Svf filter;
        const int attack = n / 3;
        for (int i = 0; i < n; ++i) {
            if (i % 16 == 0) {
                const float t = static_cast<float>(i) / n;
                // The centre moves by equal ratios, which the ear hears as an even glide: from 300
                // to 6000 Hz it passes about 1342 Hz halfway, not 3150. Both ends must be above
                // zero. The filter is retuned every 16 samples to save the power calls.
                filter.set(fromHz * std::pow(toHz / fromHz, t), q);
            }
            // Rises over the first third and falls over the rest; squaring it below softens both
            // ends, so halfway up the attack the level is 0.25.
            const float env = i < attack ? static_cast<float>(i) / attack
                                         : 1.0f - static_cast<float>(i - attack) / (n - attack);
            scratch_[i] = filter.band(rng.bipolar()) * env * env;
        }
        mix_.add(scratch_, frameAt(at), gain);
    }

    platform::SoundData finish(float roomSize = 0.3f) {
        // The reverb is built and run just for effects that sent something to the room. It goes in
        // before the fade and the mastering, so its tail is faded and levelled with the rest.
        if (usesRoom_) {
            Reverb reverb(roomSize, 0.6f, false);
            mix_.addThrough(reverb, room_, reverb.tailFrames(), 1.0f);
        }
        // The pad may cut a note or the room's tail short; a 20 ms fade keeps that cut from
        // clicking.
        fadeOut(mix_.samples(), 1, frameAt(0.02f));
        master(mix_.samples(), 1, kEffectTarget);
        return toSoundData(mix_.samples(), 1);
    }

private:
    Mix mix_;
    Mix room_;
    bool usesRoom_ = false;
    std::vector<float> scratch_;
};

// A sine with no sustain: it dies away over the decay even if the gate is longer, unless the
// caller raises the sustain.
Instrument blip(float decay) {
    Instrument i;
    i.wave = Wave::Sine;
    i.attack = 0.001f;
    i.decay = decay;
    i.sustain = 0.0f;
    i.release = 0.02f;
    return i;
}

// The extra FM depth decays with half the time of the loudness, so the strike is bright and the
// ring turns purer, as with a struck bell.
Instrument chime(float decay, float ratio = 3.5f, float index = 2.0f) {
    Instrument i;
    i.wave = Wave::Fm;
    i.fmRatio = ratio;
    i.fmIndex = index;
    i.fmIndexDecay = decay * 0.5f;
    i.attack = 0.001f;
    i.decay = decay;
    i.sustain = 0.0f;
    i.release = decay * 0.5f;
    return i;
}

Instrument squareTone(float cutoff) {
    Instrument i;
    i.wave = Wave::Pulse;
    i.pulseWidth = 0.5f;
    i.attack = 0.002f;
    i.decay = 0.15f;
    i.sustain = 0.5f;
    i.release = 0.04f;
    i.cutoff = cutoff;
    return i;
}

// Adds a very short noise click to the start of a rim hit. The loop stops at the shorter of the
// two, so the result keeps the rim's length.
std::vector<float> tick() {
    std::vector<float> t = Drums::rim(2300.0f);
    const std::vector<float> click = Drums::hat(71, 0.006f);
    for (size_t i = 0; i < click.size() && i < t.size(); ++i) t[i] += 0.5f * click[i];
    return t;
}

platform::SoundData button() {
    Fx fx(0.16f);
    Instrument pop = blip(0.035f);
    // Starts an octave above the note and drops to it within a few milliseconds, which gives the
    // tap its snap.
    pop.glideSemis = 12.0f;
    pop.glideTime = 0.006f;
    fx.note(pop, 0.0f, 0.01f, 76, 1.0f);
    fx.hit(Drums::rim(2600.0f), 0.0f, 0.15f);
    return fx.finish();
}

// Two square notes a fourth apart, 83 then 88, the second starting as the first one's gate ends.
// The chime an octave above marks the second.
platform::SoundData coinIn() {
    Fx fx(0.55f);
    Instrument tone = squareTone(4500.0f);
    tone.decay = 0.2f;
    tone.sustain = 0.0f;
    tone.release = 0.08f;
    fx.note(tone, 0.0f, 0.07f, 83, 0.5f, 0.3f);
    fx.note(tone, 0.07f, 0.3f, 88, 0.5f, 0.3f);
    fx.note(chime(0.25f), 0.07f, 0.1f, 100, 0.2f);
    return fx.finish();
}

platform::SoundData gem() {
    Fx fx(0.6f);
    fx.note(chime(0.22f, 3.5f, 1.8f), 0.0f, 0.05f, 88, 0.6f, 0.4f);
    fx.note(blip(0.15f), 0.0f, 0.05f, 100, 0.25f);
    // Enters 35 ms late and a fifth above the first chime, so the pickup seems to flick upwards.
    fx.note(chime(0.16f, 5.0f, 1.0f), 0.035f, 0.05f, 95, 0.3f, 0.4f);
    return fx.finish();
}

platform::SoundData merge() {
    Fx fx(0.9f);
    Instrument rise = blip(0.12f);
    rise.sustain = 0.6f;
    // Climbs 19 semitones within the gate, from 62 to 81, and leads into the bells, which start at
    // 84 just before the gate ends.
    rise.slideSemis = 19.0f;
    fx.note(rise, 0.0f, 0.12f, 62, 0.4f);
    fx.sweep(81, 0.0f, 0.15f, 800.0f, 4000.0f, 1.2f, 0.5f);
    const Instrument bellSound = chime(0.3f);
    fx.note(bellSound, 0.11f, 0.05f, 84, 0.45f, 0.4f);
    fx.note(bellSound, 0.15f, 0.05f, 88, 0.4f, 0.4f);
    fx.note(bellSound, 0.19f, 0.05f, 91, 0.4f, 0.4f);
    fx.note(blip(0.3f), 0.11f, 0.05f, 72, 0.35f);
    return fx.finish();
}

platform::SoundData boxDrop() {
    Fx fx(0.4f);
    fx.hit(Drums::kick(130.0f, 45.0f, 0.07f, 0.2f), 0.0f, 1.0f);
    fx.hit(Drums::rim(420.0f), 0.0f, 0.5f);
    fx.sweep(91, 0.0f, 0.08f, 900.0f, 300.0f, 0.8f, 0.6f);
    return fx.finish();
}

platform::SoundData boxOpen() {
    Fx fx(1.0f);
    Instrument pop = blip(0.05f);
    // A negative glide starts an octave below and springs up to the note, the reverse of the
    // button's pop.
    pop.glideSemis = -12.0f;
    pop.glideTime = 0.015f;
    fx.note(pop, 0.0f, 0.02f, 72, 0.7f);
    fx.sweep(101, 0.0f, 0.12f, 2000.0f, 6000.0f, 1.0f, 0.4f);
    const Instrument sparkle = chime(0.25f, 4.0f, 1.5f);
    const float notes[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i) fx.note(sparkle, 0.06f + 0.045f * i, 0.04f, notes[i], 0.35f, 0.5f);
    return fx.finish(0.4f);
}

platform::SoundData recycle() {
    Fx fx(0.65f);
    fx.sweep(111, 0.0f, 0.45f, 3500.0f, 350.0f, 1.5f, 0.8f);
    Instrument fall = blip(0.2f);
    fall.sustain = 0.5f;
    // Falls from 74 to 60 over the gate while the noise sweeps down with it.
    fall.slideSemis = -14.0f;
    fx.note(fall, 0.05f, 0.25f, 74, 0.35f, 0.3f);
    return fx.finish();
}

platform::SoundData boost() {
    Fx fx(0.95f);
    fx.sweep(121, 0.0f, 0.6f, 300.0f, 6000.0f, 1.3f, 0.8f);
    // The saw rises an octave over its half second while its own filter closes; the noise sweep
    // climbs over the same stretch and keeps the whole getting brighter.
    Instrument rise;
    rise.wave = Wave::Saw;
    rise.unison = 2;
    rise.detuneCents = 15.0f;
    rise.attack = 0.05f;
    rise.decay = 0.3f;
    rise.sustain = 0.7f;
    rise.release = 0.12f;
    rise.cutoff = 600.0f;
    rise.cutoffEnv = 3000.0f;
    rise.filterDecay = 0.5f;
    rise.slideSemis = 12.0f;
    fx.note(rise, 0.0f, 0.5f, 48, 0.3f, 0.3f);
    return fx.finish();
}

platform::SoundData trampoline() {
    Fx fx(0.65f);
    Instrument spring = blip(0.25f);
    spring.sustain = 0.3f;
    spring.release = 0.08f;
    spring.slideSemis = 12.0f;
    spring.vibratoCents = 90.0f;
    spring.vibratoHz = 16.0f;
    fx.note(spring, 0.0f, 0.35f, 55, 0.7f, 0.3f);
    // Copied after the slide and vibrato are set, so both layers bend together and stay an octave
    // apart.
    Instrument body = spring;
    body.wave = Wave::Triangle;
    fx.note(body, 0.0f, 0.35f, 67, 0.25f);
    fx.hit(Drums::kick(120.0f, 60.0f, 0.05f, 0.1f), 0.0f, 0.4f);
    return fx.finish();
}

platform::SoundData landing() {
    Fx fx(0.25f);
    fx.hit(Drums::kick(110.0f, 50.0f, 0.05f, 0.15f), 0.0f, 1.0f);
    fx.hit(Drums::hat(131, 0.012f), 0.0f, 0.25f);
    return fx.finish();
}

platform::SoundData win() {
    Fx fx(2.2f);
    Instrument brass = squareTone(2500.0f);
    brass.unison = 2;
    brass.detuneCents = 8.0f;
    brass.sustain = 0.6f;
    brass.vibratoCents = 15.0f;
    brass.vibratoDelay = 0.2f;
    const float run[] = {72, 76, 79};
    // The run starts at 0, 0.12 and 0.24 s, so the long top note, bells, crash and kick at 0.36 s
    // land on the next beat. Moving one of these times means moving the others.
    for (int i = 0; i < 3; ++i) fx.note(brass, 0.12f * i, 0.1f, run[i], 0.3f, 0.4f);
    fx.note(brass, 0.36f, 0.7f, 84, 0.35f, 0.4f);
    const Instrument bellSound = chime(0.6f);
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) fx.note(bellSound, 0.36f, 0.1f, m + 12.0f, 0.15f, 0.5f);
    fx.hit(Drums::crash(141), 0.36f, 0.15f);
    fx.hit(Drums::kick(), 0.36f, 0.5f);
    return fx.finish(0.5f);
}

platform::SoundData reviveTick() {
    // The pad is exactly one second long, so looping the sound gives one tick per second.
    Fx fx(1.0f);
    fx.hit(tick(), 0.0f, 1.0f);
    fx.note(blip(0.04f), 0.0f, 0.01f, 93, 0.3f);
    return fx.finish();
}

platform::SoundData error() {
    Fx fx(0.42f);
    // Two low notes falling four semitones, with no room send, so the refusal stays dry and blunt.
    const Instrument buzz = squareTone(1400.0f);
    fx.note(buzz, 0.0f, 0.1f, 58, 0.4f);
    fx.note(buzz, 0.13f, 0.16f, 54, 0.4f);
    return fx.finish();
}

platform::SoundData spin() {
    // One tick per 60-degree segment of a wheel slowing over 4 s (out-sine, ten turns).
    Fx fx(4.1f);
    const std::vector<float> t = tick();
    const float degrees = 3600.0f;
    for (int k = 0; k * 60.0f <= degrees; ++k) {
        // Solves angle = 3600 * sin(pi/2 * t/4) for the time each segment passes. The first gap is
        // about 0.04 s and the last about 0.47 s, with the final tick at 4.0 s, inside the 4.1 s
        // pad. The min keeps rounding from pushing asin out of its domain.
        const float at = 4.0f * std::asin(std::min(1.0f, k * 60.0f / degrees)) / (kPi * 0.5f);
        fx.hit(t, at, 0.6f);
    }
    return fx.finish();
}

platform::SoundData spinTick() {
    Fx fx(0.12f);
    fx.hit(tick(), 0.0f, 1.0f);
    return fx.finish();
}

platform::SoundData spinStop() {
    Fx fx(1.2f);
    fx.note(chime(0.5f), 0.0f, 0.05f, 91, 0.5f, 0.5f);
    fx.note(chime(0.5f), 0.08f, 0.05f, 96, 0.45f, 0.5f);
    return fx.finish(0.4f);
}

platform::SoundData reward() {
    Fx fx(1.6f);
    const Instrument sparkle = chime(0.35f, 3.5f, 1.6f);
    const float notes[] = {84, 86, 88, 91, 93, 96, 98, 100};
    // Eight steps up a pentatonic scale, 50 ms apart; the notes ring over one another without
    // clashing.
    for (int i = 0; i < 8; ++i) fx.note(sparkle, 0.05f * i, 0.05f, notes[i], 0.28f, 0.6f);
    fx.sweep(151, 0.0f, 0.8f, 5000.0f, 9000.0f, 2.0f, 0.12f);
    fx.note(blip(0.5f), 0.0f, 0.1f, 72, 0.25f, 0.3f);
    return fx.finish(0.5f);
}

platform::SoundData cardFlip() {
    Fx fx(0.25f);
    fx.sweep(161, 0.0f, 0.12f, 1500.0f, 4500.0f, 1.0f, 0.8f);
    fx.hit(Drums::rim(1200.0f), 0.1f, 0.2f);
    return fx.finish();
}

// The three pulses of a due present grow from a ping to a little fanfare, each its own sound.
platform::SoundData presentActive1() {
    // A single soft bell.
    Fx fx(0.55f);
    // A whole-number FM ratio of 2 keeps the overtones harmonic, so this bell is rounder than the
    // default chime at 3.5.
    fx.note(chime(0.25f, 2.0f, 1.5f), 0.0f, 0.05f, 88, 0.6f, 0.4f);
    return fx.finish();
}
platform::SoundData presentActive2() {
    // Two wooden knocks a fourth apart, like a knock on the box.
    Fx fx(0.6f);
    // Sits an octave under the first blip to give the knock some body.
    const Instrument knock = squareTone(1400.0f);
    fx.note(blip(0.09f), 0.0f, 0.04f, 79, 0.55f, 0.2f);
    fx.note(knock, 0.0f, 0.03f, 67, 0.25f, 0.1f);
    fx.note(blip(0.14f), 0.13f, 0.05f, 84, 0.6f, 0.3f);
    fx.hit(Drums::rim(1800.0f), 0.13f, 0.15f);
    return fx.finish();
}
platform::SoundData presentActive3() {
    // A rising sparkle: three bright notes over a shimmer.
    Fx fx(0.9f);
    const Instrument sparkle = chime(0.3f, 3.5f, 1.8f);
    const float notes[] = {91, 96, 100};
    for (int i = 0; i < 3; ++i) fx.note(sparkle, 0.06f * i, 0.05f, notes[i], 0.45f, 0.5f);
    fx.sweep(171, 0.05f, 0.5f, 4000.0f, 9000.0f, 2.0f, 0.1f);
    return fx.finish(0.4f);
}

platform::SoundData levelUp() {
    Fx fx(1.5f);
    const Instrument bellSound = chime(0.4f);
    const float notes[] = {79, 84, 88, 91, 96};
    for (int i = 0; i < 5; ++i) fx.note(bellSound, 0.07f * i, 0.05f, notes[i], 0.35f, 0.5f);
    Instrument pad = squareTone(1800.0f);
    pad.attack = 0.05f;
    pad.decay = 0.5f;
    pad.sustain = 0.3f;
    pad.release = 0.2f;
    // The chord enters at 0.28 s together with the fifth and last bell (4 * 0.07).
    for (float m : {72.0f, 76.0f, 79.0f}) fx.note(pad, 0.28f, 0.5f, m, 0.12f, 0.4f);
    return fx.finish(0.5f);
}

platform::SoundData lose() {
    Fx fx(1.3f);
    Instrument sad;
    sad.wave = Wave::Triangle;
    sad.attack = 0.02f;
    sad.decay = 0.4f;
    sad.sustain = 0.5f;
    sad.release = 0.15f;
    sad.vibratoCents = 25.0f;
    sad.vibratoDelay = 0.1f;
    fx.note(sad, 0.0f, 0.18f, 67, 0.6f, 0.4f);
    fx.note(sad, 0.22f, 0.18f, 63, 0.6f, 0.4f);
    // Set after the first two notes are rendered, so the last one alone sags, from 60 to 58.
    sad.slideSemis = -2.0f;
    fx.note(sad, 0.44f, 0.5f, 60, 0.6f, 0.4f);
    return fx.finish(0.5f);
}

platform::SoundData firework() {
    // A soft thump as the shell bursts, a hiss, then a crackle of sparks thinning out.
    Fx fx(1.3f);
    fx.hit(Drums::kick(95.0f, 40.0f, 0.05f, 0.25f), 0.0f, 0.6f);
    fx.sweep(29, 0.0f, 0.4f, 3200.0f, 700.0f, 0.8f, 0.5f);
    Rng rng(53);
    for (int i = 0; i < 16; ++i) {
        // The product of two uniform numbers leans towards zero (mean 0.25), so sparks crowd just
        // after the burst and thin out towards 1.02 s. Later sparks are also quieter: the gain
        // goes from about 0.32 down to 0.14. Each has its own hat seed, so no two share the same
        // noise.
        const float at = 0.12f + 0.9f * rng.unit() * rng.unit();
        fx.hit(Drums::hat(300u + static_cast<uint32_t>(i), 0.008f + 0.01f * rng.unit()), at,
               0.35f * (1.0f - at * 0.6f));
    }
    return fx.finish(0.6f);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. It holds the functions, not their sounds: nothing is synthesised until an entry's function
// is called. A new effect needs a row here to be found.
const std::vector<SoundEffect>& soundEffects() {
    static const std::vector<SoundEffect> effects = {
        {"Sounds/button", "every button tap", button},
        {"Sounds/coinIn", "gold or diamonds arriving in a counter", coinIn},
        {"Sounds/gem", "gem picked up in the run (played with a rising pitch)", gem},
        {"Sounds/merge", "two balls merged in the hub", merge},
        {"Sounds/boxDrop", "gift box landing on a place", boxDrop},
        {"Sounds/boxOpen", "gift box opened", boxOpen},
        {"Sounds/recycle", "ball dropped on the recycle bin", recycle},
        {"Sounds/boost", "ball hits a boost pad", boost},
        {"Sounds/trampoline", "ball hits a trampoline", trampoline},
        {"Sounds/landing", "ball lands on a plate or the finish", landing},
        {"Sounds/win", "level won", win},
        {"Sounds/reviveTick", "revive countdown: one tick per second, loopable", reviveTick},
        {"Sounds/error", "refusal: not enough currency, failed video, no place", error},
        {"Sounds/spin", "lucky wheel spin: ticks slowing over 4 s", spin},
        {"Sounds/spinTick", "a single wheel tick", spinTick},
        {"Sounds/spinStop", "lucky wheel stops on a prize", spinStop},
        {"Sounds/reward", "reward paid (diamond shower, prize popups)", reward},
        {"Sounds/cardFlip", "card of the card draw turned", cardFlip},
        {"Sounds/presentActive1", "timed present pulse, first", presentActive1},
        {"Sounds/presentActive2", "timed present pulse, second", presentActive2},
        {"Sounds/presentActive3", "timed present pulse, third", presentActive3},
        {"Sounds/levelUp", "player level raised in the hub", levelUp},
        {"Sounds/lose", "run lost", lose},
        {"Sounds/firework", "a firework bursting over the finish plate", firework},
    };
    return effects;
}

}  // namespace content::audio
