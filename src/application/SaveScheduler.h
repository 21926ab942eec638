#pragma once

#include "platform/Component.h"

namespace Kestrow::Application {

// Lives on the root object and, at the end of each frame, writes what changed: the hub record
// (PersistData::SaveIfDue) and the preference store, each at most once a second and never
// twice in a frame. While it runs, Storage::Save() leaves the flush to it.
class SaveScheduler : public platform::Component {
public:
    static constexpr double kPreferencesInterval = 1.0;

    ~SaveScheduler() override;
    void onStart() override;
    void onLateUpdate() override;

private:
    double lastPreferencesFlush_ = -1e300;
    bool deferring_ = false;
};

}  // namespace Kestrow::Application
