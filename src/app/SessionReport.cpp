#include "app/SessionReport.h"

#include "application/Controller.h"
#include "platform/Engine.h"
#include "platform/Report.h"

bool writeSessionReport(platform::Engine& engine, const std::string& file) {
    using Kestrow::Application::Controller;
    platform::Report report;
    report.set("frames", engine.time().frameCount);
    report.set("seconds", engine.time().time);
    report.set("scene", engine.activeScene().name());
    report.set("objects", static_cast<int64_t>(engine.liveObjectCount()));
    if (Controller* root = Controller::instance) {
        report.set("root.state", Kestrow::Application::StateName(root->state));
        report.set("root.previous", Kestrow::Application::StateName(root->p));
        report.set("root.stateChanges", static_cast<int64_t>(root->stateChanges));
    }
    return report.write(file);
}
