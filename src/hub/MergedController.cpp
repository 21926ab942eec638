/*
 * Starts the hub scene and switches between its screens. Start registers with the root, subscribes
 * to the task badge, sets up the economy and, after mergedDelay, brings the hub to MERGED. The
 * screen methods record the current state as they show their screen, and OnBack reads that state
 * to decide whether the quit popup may open.
 */
#include "hub/MergedController.h"

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/misc/DisplayCurrency.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "hub/DailyTask.h"
#include "hub/HubPopups.h"
#include "hub/Wheel.h"
#include "hub/Merged.h"
#include "hub/ParkingManager.h"
#include "hub/PromotionLayer.h"
#include "hub/SkinLayer.h"
#include "hub/Store.h"
#include "hub/screen/QuitPopup.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "rewards/DailyTaskBiz.h"

namespace Kestrow::Application {

using Root = ::Kestrow::Application::Controller;

// The badge callback captures this, so it has to go before the controller does. The root's pointer
// is cleared only while it still points here, so another hub that has registered since keeps its
// place.
MergedController::~MergedController() {
    if (taskBadgeToken_ >= 0) DailyTaskBiz::OnTaskBadge.remove(taskBadgeToken_);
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
    // A token of -1 means "not subscribed", so a repeated Start adds no second listener.
    if (taskBadgeToken_ < 0) {
        taskBadgeToken_ = DailyTaskBiz::OnTaskBadge.add([this] {
            if (screens.mergedLayer && screens.mergedLayer->states.create) screens.mergedLayer->ShowDailyBadges();
        });
    }
    // The economy is set up here, before the delayed step below shows the screen that displays it.
    if (parkingMgr) {
        parkingMgr->InitData();
    } else {
        LOG_ERROR("hub scene without its parking manager");
    }
    // A 1080 by 1920 view gives 0.5625 and matches the width (0); 1536 by 2048 gives 0.75 and
    // matches the height (1).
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

// Returns true even when no popup opens.
bool MergedController::OnBack() {
    if (IsMergedState() && popups.quit) popups.quit->Open();
    return true;
}

void MergedController::OnStore() {
    state = State::STORE;
    if (screens.store) screens.store->Show();
}

void MergedController::OnSkin() {
    state = State::SKIN;
    if (screens.skin) screens.skin->Show();
}

// Leaves the state alone when there is no wheel, because onClosed is what brings it back to
// MERGED. The callback is set before Show so that it is in place for any close.
void MergedController::OnWheel() {
    if (!screens.wheel) return;
    state = State::WHEEL;
    screens.wheel->onClosed = [this] {
        state = State::MERGED;
        // The wheel button's badge follows the free spin.
        if (screens.mergedLayer && screens.mergedLayer->states.create) screens.mergedLayer->ShowSpin();
    };
    screens.wheel->Show();
}

void MergedController::OnMergedLayer() {
    state = State::MERGED;
    if (displayCurrency) {
        displayCurrency->Create(true);
        displayCurrency->ShowMerge();
    }
    if (screens.mergedLayer) screens.mergedLayer->Show();
}

// Opens over the hub and leaves state unchanged, as ShowPromotionLayer does.
void MergedController::ShowDailyTask() {
    if (popups.dailyTask) popups.dailyTask->Show();
}

void MergedController::ShowPromotionLayer() {
    if (popups.promotionLayer) popups.promotionLayer->Show();
}

void MergedController::StartRun() {
    if (parkingMgr) parkingMgr->Save();
    if (Root::instance) Root::instance->LoadScene(kStartScene);
}

}  // namespace Kestrow::Application
