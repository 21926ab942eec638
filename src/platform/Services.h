#pragma once

namespace platform {

class Preferences;
class Clock;
class Resources;
class TextResources;
class TweenEngine;

// The engine's services, reachable from the game framework's static helpers (storage, clock,
// tweens). The Engine fills this in when it starts; tests may fill in their own. Members are
// non-owning and may be null before the engine starts.
struct Services {
    Preferences* preferences = nullptr;
    Clock* clock = nullptr;
    Resources* resources = nullptr;
    TextResources* text = nullptr;
    TweenEngine* tweens = nullptr;
};

Services& services();

}  // namespace platform
