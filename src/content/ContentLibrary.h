#pragma once

namespace platform {
class Resources;
}

namespace content {

// Registers every procedural mesh, texture, sprite, sound and music loop under the resource paths
// the game asks for. Cheap: the data is made on first request.
void registerContent(platform::Resources& resources);

}  // namespace content
