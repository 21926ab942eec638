#pragma once

namespace platform {
class Engine;
}

namespace Kestrow::Application {

// Registers the rolling run's scene "Application".
void RegisterRunScene(platform::Engine& engine);

}  // namespace Kestrow::Application
