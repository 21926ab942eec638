/*
 * Runs delayed jobs one at a time on a worker thread. post() inserts a job by due time, and loop()
 * sleeps until the front job is due or the queue changes. The mutex is free while a job runs, so a
 * job may itself call post().
 */
#include "platform/ads/AdEventThread.h"

#include <algorithm>

namespace platform {

// worker_ is declared last, so the mutex, conditions and queue exist before loop() starts.
AdEventThread::AdEventThread() : worker_([this] { loop(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void AdEventThread::post(std::function<void()> job, std::chrono::milliseconds delay) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Job j{Clock::now() + delay, nextOrder_++, std::move(job)};
        auto at = std::upper_bound(jobs_.begin(), jobs_.end(), j, [](const Job& a, const Job& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        jobs_.insert(at, std::move(j));
    }
    // Also interrupts a timed wait, since the new job may be due before the one being waited for.
    wake_.notify_all();
}

void AdEventThread::waitIdle() {
    if (onThisThread()) return;  // a job waiting for itself would never finish
    std::unique_lock<std::mutex> lock(mutex_);
    // running_ counts too: the last job leaves the queue before it runs.
    idle_.wait(lock, [this] { return (jobs_.empty() && !running_) || stop_; });
}

void AdEventThread::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        if (stop_) break;
        if (jobs_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto due = jobs_.front().due;
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> job = std::move(jobs_.front().run);
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
    }
    // Jobs still queued at shutdown are dropped: their listeners are going away.
    jobs_.clear();
    idle_.notify_all();
}

}  // namespace platform
