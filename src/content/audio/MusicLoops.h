#pragma once

#include <memory>
#include <vector>

#include "platform/assets/SoundData.h"
#include "platform/assets/SoundStream.h"

namespace content::audio {

// A looping piece: interleaved stereo at 44.1 kHz, exactly `bars` bars of 16 sixteenths long.
struct MusicLoop {
    const char* path;   // resource path, e.g. "bgm/bj0"
    const char* title;  // mood, for the gallery and the README
    int stepFrames;     // frames per sixteenth (whole, so bars are exact)
    int bars;
    platform::SoundData (*render)();  // the whole loop at once
    // The same samples made as they are read, lap after lap, a few notes held at a time.
    std::unique_ptr<platform::SoundStream> (*stream)();

    int barFrames() const { return stepFrames * 16; }
    double bpm() const { return 44100.0 * 60.0 / (stepFrames * 4.0); }
};

// Run loops "bgm/bj0".."bgm/bj3" (the run picks one by level) and the hub suite "bgm/hub0".."bgm/hub5"
// (played in turn by the hub).
const std::vector<MusicLoop>& musicLoops();

}  // namespace content::audio
