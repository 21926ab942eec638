#pragma once

#include <memory>
#include <mutex>

namespace platform {

// The listener of one ad object, shared with the jobs on the ad network's thread. A job calls
// the listener under the slot's lock, so once set(nullptr) returns no call is running and none
// will follow, even for jobs still queued.
template <class Listener>
class ListenerSlot {
public:
    void set(Listener* listener) {
        std::lock_guard<std::mutex> lock(mutex_);
        listener_ = listener;
    }
    template <class F>
    void call(F&& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (listener_) f(*listener_);
    }

private:
    std::mutex mutex_;
    Listener* listener_ = nullptr;
};

template <class Listener>
using SharedListenerSlot = std::shared_ptr<ListenerSlot<Listener>>;

}  // namespace platform
