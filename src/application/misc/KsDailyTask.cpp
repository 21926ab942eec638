/*
 * Loads and saves a task's progress through a replaceable set of functions, with an in-memory map
 * as the default.
 */
#include "application/misc/KsDailyTask.h"

#include <map>

namespace Kestrow::Application::Misc {

namespace {
std::string key(int taskId, const char* field) {
    return "task." + std::to_string(taskId) + "." + field;
}
}  // namespace

KsDailyTask::Store& KsDailyTask::store() {
    static std::map<std::string, int> memory;
    static Store s{
        [](const std::string& k, int fallback) {
            auto it = memory.find(k);
            return it == memory.end() ? fallback : it->second;
        },
        [](const std::string& k, int value) { memory[k] = value; },
        [] {},
    };
    // Returned by reference, so assigning to it redirects every later Load and Save.
    return s;
}

void KsDailyTask::Load() {
    // A task never saved starts at 0, in progress.
    completeNum = store().getInt(key(taskId, "complete"), 0);
    state = store().getInt(key(taskId, "state"), 0);
}

void KsDailyTask::Save(bool flush) {
    store().setInt(key(taskId, "complete"), completeNum);
    store().setInt(key(taskId, "state"), state);
    // Passing false lets a caller write several tasks and flush once.
    if (flush) store().save();
}

}  // namespace Kestrow::Application::Misc
