#pragma once

namespace platform {
class Engine;
}

namespace Kestrow::Application {

// Registers the merge hub's scene "Menu".
void RegisterHubScene(platform::Engine& engine);

}  // namespace Kestrow::Application
