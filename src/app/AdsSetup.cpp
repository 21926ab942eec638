#include "app/AdsSetup.h"

#include "ads/AdsInstaller.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/JsonLinesAnalytics.h"

AdsSetup::AdsSetup(platform::Engine& engine, bool headless,
                   std::optional<platform::ScriptedAdNetwork::Behaviour> scripted,
                   const std::string& dataFolder)
    : network_(platform::makeAdNetwork(platform::AdNetworkOptions{headless, scripted}, engine)),
      analytics_(std::make_unique<platform::JsonLinesAnalytics>(dataFolder + "/" +
                                                                platform::JsonLinesAnalytics::kFileName)) {
    platform::adServices().network = network_.get();
    platform::adServices().analytics = analytics_.get();
    Kestrow::Application::AdsInstaller::Install();
}

AdsSetup::~AdsSetup() {
    if (platform::adServices().network == network_.get()) platform::adServices().network = nullptr;
    if (platform::adServices().analytics == analytics_.get()) platform::adServices().analytics = nullptr;
}
