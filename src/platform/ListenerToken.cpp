/*
 * Keeps callbacks in a list and ties each registration to a token. add returns the id that the
 * token later passes to remove; the token holds the list only weakly, so reset skips a list that
 * is gone. Id 0 marks a removed entry or an empty token.
 */
#include "platform/ListenerToken.h"

#include <algorithm>

namespace platform {

uint64_t ListenerList::add(std::function<void(bool)> listener) {
    const uint64_t id = nextId_++;
    entries_.push_back({id, std::move(listener)});
    return id;
}

void ListenerList::remove(uint64_t id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    if (raising_ > 0) {
        it->id = 0;  // dropped once the report is out
        it->listener = nullptr;
    } else {
        entries_.erase(it);
    }
}

void ListenerList::raise(bool value) {
    ++raising_;
    // By index over copies: a listener may add or remove listeners while it runs.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == 0 || !entries_[i].listener) continue;
        // The copy keeps the running function alive when the listener removes itself or when add
        // reallocates entries_.
        std::function<void(bool)> listener = entries_[i].listener;
        listener(value);
    }
    // Reports can nest, so only the outermost one may erase entries without shifting another
    // loop's index.
    if (--raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
}

size_t ListenerList::size() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id != 0; }));
}

ListenerToken::ListenerToken(ListenerToken&& other) noexcept : list_(std::move(other.list_)), id_(other.id_) {
    other.id_ = 0;
}

ListenerToken& ListenerToken::operator=(ListenerToken&& other) noexcept {
    if (this != &other) {
        // Without this the listener held so far would stay registered with no token to remove it.
        reset();
        list_ = std::move(other.list_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void ListenerToken::reset() {
    if (id_ == 0) return;
    if (auto list = list_.lock()) list->remove(id_);
    id_ = 0;
    list_.reset();
}

}  // namespace platform
