#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"

namespace platform {

// One touching (or overlapping) pair of colliders, by their slots in the physics world.
struct ContactPair {
    int a = -1;
    int b = -1;
    bool trigger = false;
    bool keepOnly = false;  // may continue a pair of the previous step but not start one
    float depth = 0.0f;     // signed distance of the deepest point; more negative is deeper
    Vec3 point{};
    Vec3 normal{};            // from b towards a
    Vec3 relativeVelocity{};  // velocity of b minus velocity of a
};

struct ContactEvent {
    enum class Kind : uint8_t { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    ContactPair pair;
};

// Diffs the pairs of one step against the previous step into enter, stay and exit events.
// Vectors keep their capacity, so steady steps do not allocate.
class ContactTracker {
public:
    explicit ContactTracker(size_t reserve = 256);

    void beginStep() { current_.clear(); }
    // Adds one contact point; several points of the same pair keep the deepest.
    void add(int a, int b, bool trigger, float depth, Vec3 point, Vec3 normalTowardsA, Vec3 relativeVelocity,
             bool keepOnly = false);
    // Appends the events of this step to `out`, all exits first, then enters and
    // stays in pair order.
    void endStep(std::vector<ContactEvent>& out);
    // Drops every pair with `slot`; their exits go to `out` when it is given.
    void forget(int slot, std::vector<ContactEvent>* out);

    const std::vector<ContactPair>& pairs() const { return previous_; }

private:
    std::vector<ContactPair> current_;
    std::vector<ContactPair> previous_;
};

}  // namespace platform
