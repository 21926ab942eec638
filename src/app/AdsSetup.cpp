/*
 * Builds the session's ad network and optional analytics sink and lends them to the program
 * through platform::adServices(). This object keeps ownership; the services hold raw pointers,
 * published before the facade is installed and withdrawn on destruction.
 */
#include "app/AdsSetup.h"

#include "ads/AdsInstaller.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/ads/JsonLinesAnalytics.h"

platform::AdLook AdsSetup::adLook() {
    platform::AdLook look;
    look.panel = "UI/panel_popup";
    look.confirmButton = "UI/button_green";
    look.cancelButton = "UI/button_grey";
    look.closeIcon = "UI/close";
    look.progressBack = "UI/progress_back";
    look.progressFill = "UI/progress_fill";
    for (int level : {1, 4, 8, 12, 17, 21, 24, 25, 30, 36, 42, 50})
        look.pictures.push_back("Skin/" + std::to_string(level));
    return look;
}

AdsSetup::AdsSetup(platform::Engine& engine, bool headless,
                   std::optional<platform::ScriptedAdNetwork::Behaviour> scripted,
                   const std::string& dataFolder, bool recordAnalytics)
    : network_(platform::makeAdNetwork(platform::AdNetworkOptions{headless, scripted}, engine)),
      analytics_(recordAnalytics ? std::make_unique<platform::JsonLinesAnalytics>(
                                       dataFolder + "/" + platform::JsonLinesAnalytics::kFileName)
                                 : nullptr) {
    // The look matters to the desktop network alone; for another kind the cast gives null.
    if (auto* desktop = dynamic_cast<platform::DesktopAdNetwork*>(network_.get())) desktop->setLook(adLook());
    platform::adServices().network = network_.get();
    platform::adServices().analytics = analytics_.get();
    Kestrow::Application::AdsInstaller::Install();
}

AdsSetup::~AdsSetup() {
    // Clears a pointer only if it is still this object's, so a later setup's services survive. The
    // members are destroyed after this body, so no dangling pointer is left behind.
    if (platform::adServices().network == network_.get()) platform::adServices().network = nullptr;
    if (platform::adServices().analytics == analytics_.get()) platform::adServices().analytics = nullptr;
}
