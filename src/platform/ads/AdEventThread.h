#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The ad network's own thread: runs posted jobs in order, each no earlier than its due time.
// Stands in for the thread on which a mobile ad SDK reports its events.
class AdEventThread {
public:
    using Clock = std::chrono::steady_clock;

    AdEventThread();
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // Runs `job` on the thread after `delay` (jobs with equal due times keep their order).
    void post(std::function<void()> job, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Blocks until every job posted before this call has run.
    void waitIdle();
    bool onThisThread() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    struct Job {
        Clock::time_point due;
        unsigned long long order;
        std::function<void()> run;
    };
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;  // kept sorted by (due, order)
    unsigned long long nextOrder_ = 0;
    bool running_ = false;  // a job is being run
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace platform
