/*
 * Fills the root's settings with functions that make and start the daily tasks and the card draw.
 * The objects are owned by the static slots and the root gets plain pointers, so it must not
 * delete them; making one again destroys the one before.
 */
#include "rewards/RewardsInstaller.h"

#include <memory>

#include "application/Controller.h"
#include "application/KsData.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/GachaBiz.h"

namespace Kestrow::Application {

namespace {
// Kept for the life of the application; a new root (tests) gets fresh ones.
std::unique_ptr<DailyTaskBiz>& taskBizSlot() {
    static std::unique_ptr<DailyTaskBiz> biz;
    return biz;
}
std::unique_ptr<GachaBiz>& gachaBizSlot() {
    static std::unique_ptr<GachaBiz> biz;
    return biz;
}
}  // namespace

void RewardsInstaller::Install() {
    Controller::Settings& s = Controller::settings();
    s.makeTaskBiz = [](Controller& root) {
        taskBizSlot() = std::make_unique<DailyTaskBiz>();
        if (root.counter) {
            root.counter->hooks.taskScore = [](int v) {
                // Looked up at each call instead of capturing the root, so the hook follows a
                // replaced root and does nothing when there is none.
                Controller* r = Controller::instance;
                if (r && r->taskBiz) r->taskBiz->OnScore(v);
            };
        }
        return taskBizSlot().get();
    };
    s.initTaskBiz = [](DailyTaskBiz& biz) { biz.InitData(); };
    s.makeGachaBiz = [](Controller&) {
        gachaBizSlot() = std::make_unique<GachaBiz>();
        return gachaBizSlot().get();
    };
    s.initGachaBiz = [](GachaBiz& biz) { biz.InitData(); };
}

}  // namespace Kestrow::Application
