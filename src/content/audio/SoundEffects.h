#pragma once

#include <vector>

#include "platform/assets/SoundData.h"

namespace content::audio {

// A one-shot effect: mono 44.1 kHz (sources are placed in the world, so one channel is enough),
// normalised so that all effects sound about equally loud.
struct SoundEffect {
    const char* path;  // resource path, e.g. "Sounds/gem"
    const char* what;  // where the game plays it
    platform::SoundData (*render)();
};

const std::vector<SoundEffect>& soundEffects();

}  // namespace content::audio
