#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Listeners of one engine report (pause, focus), in the order they were added. Removing one
// while the report is being handed out is safe: it is skipped and dropped afterwards.
class ListenerList {
public:
    uint64_t add(std::function<void(bool)> listener);
    void remove(uint64_t id);
    void raise(bool value);
    size_t size() const;

private:
    struct Entry {
        uint64_t id;
        std::function<void(bool)> listener;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int raising_ = 0;
};

// Keeps a listener registered while it lives: destroying it (or reset()) removes the listener.
// Harmless once the engine is gone.
class ListenerToken {
public:
    ListenerToken() = default;
    ListenerToken(std::weak_ptr<ListenerList> list, uint64_t id) : list_(std::move(list)), id_(id) {}
    ListenerToken(ListenerToken&& other) noexcept;
    ListenerToken& operator=(ListenerToken&& other) noexcept;
    ListenerToken(const ListenerToken&) = delete;
    ListenerToken& operator=(const ListenerToken&) = delete;
    ~ListenerToken() { reset(); }

    void reset();
    explicit operator bool() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<ListenerList> list_;
    uint64_t id_ = 0;
};

}  // namespace platform
