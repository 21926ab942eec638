#pragma once

namespace platform {
class Resources;
}

namespace content {

// Registers every sound effect ("Sounds/...") and music loop ("bgm/bj0".."bgm/bj3", "bgm/hub").
// Cheap: each sound is synthesized on its first request, on whichever thread asks.
void registerAudio(platform::Resources& resources);

}  // namespace content
