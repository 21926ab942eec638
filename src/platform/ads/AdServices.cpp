/*
 * Holds the process-wide ad slots and chooses which network to build. analytics() looks at its
 * slot on each call, so a sink installed later is picked up by the next call, though not through a
 * reference kept from before.
 */
#include "platform/ads/AdServices.h"

#include "platform/Log.h"
#include "platform/ads/DesktopAdNetwork.h"

namespace platform {

AdServices& adServices() {
    static AdServices instance;
    return instance;
}

Analytics& analytics() {
    static NullAnalytics none;
    Analytics* a = adServices().analytics;
    return a ? *a : none;
}

std::unique_ptr<AdNetwork> makeAdNetwork(const AdNetworkOptions& options, Engine& engine) {
    if (options.scripted || options.headless) {
        auto behaviour = options.scripted.value_or(ScriptedAdNetwork::Behaviour::WatchToEnd);
        LOG_INFO("ads: scripted network, videos %s", adsBehaviourName(behaviour));
        return std::make_unique<ScriptedAdNetwork>(behaviour);
    }
    return std::make_unique<DesktopAdNetwork>(engine);
}

}  // namespace platform
