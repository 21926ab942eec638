/*
 * Worker threads take paths from a shared queue and ask the registry for each image, which makes
 * and keeps it. add() feeds the queue until wait() closes it; the workers then empty what is left
 * and end, and later paths are ignored.
 */
#include "platform/assets/ImagePrefetch.h"

#include <algorithm>

#include "platform/assets/Resources.h"

namespace platform {

ImagePrefetch::ImagePrefetch(Resources& resources, int threads) : resources_(resources) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ImagePrefetch::~ImagePrefetch() {
    wait();
}

// The result stays between 1 and 4: 0 or 1 cores give 1, 4 give 3, 16 give 4.
int ImagePrefetch::threadsFor(unsigned cores) {
    return static_cast<int>(std::clamp(cores, 2u, 5u)) - 1;
}

void ImagePrefetch::add(std::string path) {
    if (!resources_.hasImage(path)) return;
    {
        std::lock_guard lock(mutex_);
        if (closing_ || std::find(queued_.begin(), queued_.end(), path) != queued_.end()) return;
        queued_.push_back(path);
        todo_.push_back(std::move(path));
    }
    ready_.notify_one();
}

void ImagePrefetch::wait() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

void ImagePrefetch::work() {
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return closing_ || !todo_.empty(); });
            if (todo_.empty()) return;  // closing, nothing left
            path = std::move(todo_.front());
            todo_.pop_front();
        }
        // Runs without the queue's lock, so the workers can make images side by side.
        resources_.image(path);
    }
}

}  // namespace platform
