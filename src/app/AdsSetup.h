#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdLook.h"
#include "platform/ads/ScriptedAdNetwork.h"

namespace platform {
class AdNetwork;
class Engine;
class JsonLinesAnalytics;
}  // namespace platform

// The ad network and analytics sink of a session, and how the root controller attaches the ad
// facade. Made before the engine's root object and kept until after it is gone.
class AdsSetup {
public:
    // Without recordAnalytics (a read-only session) no analytics file is written.
    AdsSetup(platform::Engine& engine, bool headless,
             std::optional<platform::ScriptedAdNetwork::Behaviour> scripted, const std::string& dataFolder,
             bool recordAnalytics = true);
    ~AdsSetup();

    // The game's sprites for the desktop network's pieces.
    static platform::AdLook adLook();

private:
    std::unique_ptr<platform::AdNetwork> network_;
    std::unique_ptr<platform::JsonLinesAnalytics> analytics_;
};
