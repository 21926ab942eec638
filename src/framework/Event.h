#pragma once

#include <functional>
#include <vector>

namespace Kestrow {

// A static event: handlers are added and removed by the token that add() returns, and raise()
// calls them in the order they were added. A handler may remove itself while being called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int add(Handler handler) {
        handlers_.push_back({nextToken_, std::move(handler)});
        return nextToken_++;
    }
    void remove(int token) {
        for (auto& h : handlers_) {
            if (h.token == token) h.token = 0;
        }
        if (raising_ == 0) compact();
    }
    void raise(Args... args) {
        ++raising_;
        // Index loop: handlers added while raising are not called this time.
        size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].token != 0) handlers_[i].fn(args...);
        }
        if (--raising_ == 0) compact();
    }
    void clear() {
        for (auto& h : handlers_) h.token = 0;
        if (raising_ == 0) compact();
    }
    size_t size() const {
        size_t n = 0;
        for (const auto& h : handlers_) n += h.token != 0;
        return n;
    }

private:
    struct Entry {
        int token;
        Handler fn;
    };
    void compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> handlers_;
    int nextToken_ = 1;
    int raising_ = 0;
};

}  // namespace Kestrow
