#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/Analytics.h"
#include "platform/ads/ScriptedAdNetwork.h"

namespace platform {

class Engine;

// The ad network and analytics sink the game talks to. main() (or a test) installs them;
// members are non-owning and may be null, in which case nothing loads and events are dropped.
struct AdServices {
    AdNetwork* network = nullptr;
    Analytics* analytics = nullptr;
};

AdServices& adServices();
// The installed sink, or one that drops everything.
Analytics& analytics();

struct AdNetworkOptions {
    bool headless = false;
    // --ads: a scripted network with this behaviour, also on the desktop.
    std::optional<ScriptedAdNetwork::Behaviour> scripted;
};

// Desktop: the in-game overlay network (needs the engine for its pictures). Headless, or when
// a behaviour is given: the scripted network (watch to the end by default).
std::unique_ptr<AdNetwork> makeAdNetwork(const AdNetworkOptions& options, Engine& engine);

}  // namespace platform
