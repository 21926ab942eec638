/*
 * Keeps preference saves deferred from onStart until destruction, and in between polls the hub
 * record and the preference store after each frame's updates.
 */
#include "application/SaveScheduler.h"

#include "application/Controller.h"
#include "application/PersistData.h"
#include "framework/Storage.h"
#include "platform/Engine.h"

namespace Kestrow::Application {

SaveScheduler::~SaveScheduler() {
    // Without onStart the deferral was never switched on, so there is nothing to undo.
    if (!deferring_) return;
    Storage::SetSavesDeferred(false);
    // What the last second left pending must not wait for a frame that never comes.
    Storage::Flush();
}

void SaveScheduler::onStart() {
    deferring_ = true;
    Storage::SetSavesDeferred(true);
}

void SaveScheduler::onLateUpdate() {
    const platform::FrameTime& t = engine().time();
    const double now = t.realtimeSinceStartup;
    if (Controller* root = Controller::instance; root && root->dao) root->dao->SaveIfDue(now, t.frameCount);
    // After a flush at 12.0, a change made at 12.3 waits for the first frame at 13.0 or later.
    if (Storage::PendingChanges() > 0 && now - lastPreferencesFlush_ >= kPreferencesInterval) {
        lastPreferencesFlush_ = now;
        Storage::FlushInBackground();
    }
}

}  // namespace Kestrow::Application
