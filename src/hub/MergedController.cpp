#include "hub/MergedController.h"

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/misc/DisplayCurrency.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "hub/HubPopups.h"
#include "hub/Merged.h"
#include "hub/ParkingManager.h"
#include "hub/SkinLayer.h"
#include "hub/Store.h"
#include "hub/screen/ComingSoon.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

namespace Kestrow::Application {

using Root = ::Kestrow::Application::Controller;

MergedController::~MergedController() {
    if (Root::instance && Root::instance->mergedController == this)
        Root::instance->mergedController = nullptr;
}

void MergedController::onStart() {
    autocreate = true;
    Kestrow::Controllers::Controller::onStart();
}

void MergedController::OnStart() {}

void MergedController::Start() {
    // On the first frame: by then every object of the scene has found its components.
    Root& root = Root::Instance();
    root.mergedController = this;
    root.slopeController = nullptr;
    if (parkingMgr) {
        parkingMgr->InitData();
    } else {
        LOG_ERROR("hub scene without its parking manager");
    }
    if (canvasScaler) canvasScaler->matchWidthOrHeight = GetWidth() / GetHeight() > 0.6f ? 1.0f : 0.0f;
    Tweener_Delay::Delay(this, mergedDelay);
    Tweener_Misc::Finish(this, [this] {
        if (!Root::instance) return;
        // The root ignores a change to the state it is in: a hub loaded again while the root is
        // still MERGED would never show its screen.
        if (Root::instance->state == Root::State::MERGED) {
            OnMergedLayer();
        } else {
            Root::instance->ChangeState(Root::State::MERGED);
        }
    });
    Sequence({});
}

void MergedController::OnStore() {
    state = State::STORE;
    if (screens.store) screens.store->Show();
}

void MergedController::OnSkin() {
    state = State::SKIN;
    if (screens.skin) screens.skin->Show();
}

void MergedController::OnWheel() {
    if (!screens.wheel) return;
    state = State::WHEEL;
    screens.wheel->Open(I18NManager::Key("LUCKY WHEEL").data(), [this] { state = State::MERGED; });
}

void MergedController::OnMergedLayer() {
    state = State::MERGED;
    if (displayCurrency) {
        displayCurrency->Create(true);
        displayCurrency->ShowMerge();
    }
    if (screens.mergedLayer) screens.mergedLayer->Show();
}

void MergedController::StartRun() {
    if (parkingMgr) parkingMgr->Save();
    if (Root::instance) Root::instance->LoadScene(kStartScene);
}

}  // namespace Kestrow::Application
