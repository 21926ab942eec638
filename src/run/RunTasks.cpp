/*
 * Forwards the run's events to the root's task logic.
 */
#include "run/RunTasks.h"

#include "application/Controller.h"
#include "rewards/DailyTaskBiz.h"

namespace Kestrow::Application {

namespace {
// Looked up again for each report instead of being stored, so a report made while there is no root
// or no task logic is simply dropped.
DailyTaskBiz* taskBiz() {
    Controller* root = Controller::instance;
    return root ? root->taskBiz : nullptr;
}
}  // namespace

void RunTasks::OnGame() {
    if (DailyTaskBiz* biz = taskBiz()) biz->OnGame();
}

void RunTasks::OnFinish() {
    if (DailyTaskBiz* biz = taskBiz()) biz->OnFinish();
}

void RunTasks::OnCurrency(int value) {
    if (DailyTaskBiz* biz = taskBiz()) biz->OnCurrency(value);
}

void RunTasks::OnJump(int value) {
    if (DailyTaskBiz* biz = taskBiz()) biz->OnJump(value);
}

void RunTasks::OnBoost(int value) {
    if (DailyTaskBiz* biz = taskBiz()) biz->OnBoost(value);
}

}  // namespace Kestrow::Application
