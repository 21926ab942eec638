// Renders every registered sound to WAV files and prints time and loudness per sound.
//   audio_render OUT_DIR
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../bench/demo_usage.h"
#include "content/audio/Mastering.h"
#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"
#include "platform/assets/SoundData.h"

namespace {

// Renders each effect and music loop, times it, measures its loudness, prints a table row and
// saves the samples as a 16-bit WAV file. One SoundData is reused throughout: timedMs fills it,
// then the report lambda in main measures and writes that same buffer, so rendering has to come
// first. A failed write doesn't stop the run but makes the exit code 1.
void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
// Shifts the low byte out first, whatever the host's byte order: 0x1234 is written as 34 12.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

bool writeWav(const std::filesystem::path& path, const platform::SoundData& sound) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The size field doesn't count the tag and itself: a 44-byte header less 8 gives 36, plus the
    // sample bytes.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(sound.channels));
    put32(out, static_cast<uint32_t>(sound.sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    put32(out, static_cast<uint32_t>(sound.sampleRate * sound.channels * 2));
    put16(out, static_cast<uint16_t>(sound.channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    // Little-endian hosts only, which is every target we build for.
    out.write(reinterpret_cast<const char*>(sound.samples.data()), bytes);
    return static_cast<bool>(out);
}

template <class Render>
double timedMs(Render render, platform::SoundData& out) {
    const auto start = std::chrono::steady_clock::now();
    // The assignment into out lies inside the timed span, along with the rendering itself.
    out = render();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Flattens a sound path so that no subfolders are needed: "fx/loop" becomes "fx_loop.wav". Paths
// that differ only in '/' against '_' would land in the same file.
std::string fileName(const char* path) {
    std::string name = path;
    for (char& c : name)
        if (c == '/') c = '_';
    return name + ".wav";
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "OUT_DIR")) return *code;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::printf("%-24s %8s %8s %8s %8s %8s\n", "path", "ms", "seconds", "peak dB", "rms dB", "50ms dB");
    double effectsMs = 0.0, musicMs = 0.0;
    platform::SoundData sound;
    bool ok = true;
    auto report = [&](const char* path, double ms) {
        const content::audio::Loudness l = content::audio::measure(sound);
        std::printf("%-24s %8.2f %8.2f %8.2f %8.2f %8.2f\n", path, ms, sound.seconds(), l.peakDb, l.rmsDb,
                    l.shortTermRmsDb);
        // writeWav stands on the left of && so that it still runs after an earlier failure; the
        // other way round, one bad file would skip the rest.
        ok = writeWav(dir / fileName(path), sound) && ok;
    };
    for (const auto& effect : content::audio::soundEffects()) {
        const double ms = timedMs(effect.render, sound);
        effectsMs += ms;
        report(effect.path, ms);
    }
    for (const auto& loop : content::audio::musicLoops()) {
        const double ms = timedMs(loop.render, sound);
        musicMs += ms;
        report(loop.path, ms);
    }
    std::printf("all effects: %.2f ms; all music: %.2f ms\n", effectsMs, musicMs);
    if (!ok) std::fprintf(stderr, "could not write every file into %s\n", argv[1]);
    return ok ? 0 : 1;
}
