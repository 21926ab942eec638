/*
 * Turns the contact points of a step into enter, stay and exit events by comparing two sorted
 * lists of pairs. A step runs beginStep, any number of add calls, then endStep, which leaves its
 * pairs in previous_ for the next step. forget edits that list between steps when a slot goes
 * away.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
bool before(const ContactPair& l, const ContactPair& r) {
    return l.a != r.a ? l.a < r.a : l.b < r.b;
}
bool samePair(const ContactPair& l, const ContactPair& r) {
    return l.a == r.a && l.b == r.b;
}
}  // namespace

ContactTracker::ContactTracker(size_t reserve) {
    current_.reserve(reserve);
    previous_.reserve(reserve);
}

void ContactTracker::add(int a, int b, bool trigger, float depth, Vec3 point, Vec3 normalTowardsA,
                         Vec3 relativeVelocity, bool keepOnly) {
    if (a == b || a < 0 || b < 0) return;
    // The lower slot goes first, so (5, 2) and (2, 5) become one pair; the normal and velocity are
    // relative to a and must flip too.
    if (a > b) {
        std::swap(a, b);
        normalTowardsA = -normalTowardsA;
        relativeVelocity = -relativeVelocity;
    }
    current_.push_back({a, b, trigger, keepOnly, depth, point, normalTowardsA, relativeVelocity});
}

void ContactTracker::endStep(std::vector<ContactEvent>& out) {
    std::sort(current_.begin(), current_.end(), [](const ContactPair& l, const ContactPair& r) {
        if (!samePair(l, r)) return before(l, r);
        return l.depth < r.depth;  // deepest first, kept by the merge below
    });
    // Merge the points of one pair: the first (deepest) stands for the pair.
    size_t n = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        if (n > 0 && samePair(current_[n - 1], current_[i])) {
            // One trigger point makes the pair a trigger, while keepOnly survives only if every
            // point has it.
            current_[n - 1].trigger = current_[n - 1].trigger || current_[i].trigger;
            current_[n - 1].keepOnly = current_[n - 1].keepOnly && current_[i].keepOnly;
            continue;
        }
        current_[n++] = current_[i];
    }
    current_.resize(n);

    // Exits go first, so that leaving one piece and touching the next in the same step ends
    // with the new contact in effect.
    size_t i = 0, j = 0;
    // Walks both sorted lists together. With previous (1,2), (3,4) and current (3,4), (5,6), this
    // raises the exit of (1,2); the loop below then gives a stay for (3,4) and an enter for (5,6).
    while (i < previous_.size()) {
        if (j == current_.size() || before(previous_[i], current_[j])) {
            out.push_back({ContactEvent::Kind::Exit, previous_[i++]});
        } else if (before(current_[j], previous_[i])) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    i = 0;
    n = 0;
    for (size_t k = 0; k < current_.size(); ++k) {
        const ContactPair& c = current_[k];
        while (i < previous_.size() && before(previous_[i], c)) ++i;
        bool stays = i < previous_.size() && samePair(previous_[i], c);
        // A skipped pair is not stored either, so it still counts as new and can enter in a later
        // step.
        if (!stays && c.keepOnly) continue;
        out.push_back({stays ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter, c});
        current_[n++] = c;
    }
    current_.resize(n);
    std::swap(current_, previous_);
}

void ContactTracker::forget(int slot, std::vector<ContactEvent>* out) {
    size_t n = 0;
    for (size_t i = 0; i < previous_.size(); ++i) {
        const ContactPair& p = previous_[i];
        if (p.a == slot || p.b == slot) {
            if (out) out->push_back({ContactEvent::Kind::Exit, p});
            continue;
        }
        // Compacting in place keeps previous_ sorted, as endStep needs, and a forgotten pair
        // cannot exit a second time.
        previous_[n++] = p;
    }
    previous_.resize(n);
}

}  // namespace platform
