/*
 * Fills three function slots in the controller's settings: one adds both ad components to the
 * root, one runs the manager's Init, and one hides the banner and promotional view.
 */
#include "ads/AdsInstaller.h"

#include "ads/AdsAdapter.h"
#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "platform/Object.h"

namespace Kestrow::Application {

void AdsInstaller::Install() {
    Controller::Settings& s = Controller::settings();
    s.attachAds = [](platform::Object& root) {
        auto& manager = root.addComponent<AdsManager>();
        // Wired while attaching, because the manager's Init needs the adapter.
        manager.ads = &root.addComponent<AdsAdapter>();
        return &manager;
    };
    s.initAds = [](AdsManager& manager) { manager.Init(); };
    s.hideAds = [](AdsManager& manager) {
        manager.HideBanner();
        manager.HideDLVideo();
    };
}

}  // namespace Kestrow::Application
