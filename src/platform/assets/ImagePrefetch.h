#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class Resources;

// Makes images on other cores ahead of their first use (start-up: while the main thread opens
// the window, builds the scene and loads the record, the first frame's images are made). The
// factories are plain functions, safe on any thread; the registry keeps what they make.
class ImagePrefetch {
public:
    ImagePrefetch(Resources& resources, int threads);
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // Queues an image path (once; one that is not registered is skipped).
    void add(std::string path);
    // Returns once every queued image is made; the threads end.
    void wait();

    // Threads for a machine of `cores`: a few, never all of them (the main thread works too).
    static int threadsFor(unsigned cores);

private:
    void work();

    Resources& resources_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> todo_;
    std::vector<std::string> queued_;  // each path once
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
