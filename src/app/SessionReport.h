#pragma once

#include <string>

namespace platform {
class Engine;
class GlRenderer;
}  // namespace platform
class Autoplay;  // namespace platform

// Writes the JSON summary of a session: frames run, root state and the game's counters.
bool writeSessionReport(platform::Engine& engine, const std::string& file,
                        platform::GlRenderer* renderer = nullptr, const Autoplay* autoplay = nullptr);
