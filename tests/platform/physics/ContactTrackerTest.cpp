#include "platform/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using Kind = ContactEvent::Kind;

namespace {
struct Seen {
    Kind kind;
    int a, b;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> step(ContactTracker& t, std::vector<std::pair<int, int>> pairs) {
    t.beginStep();
    for (auto [a, b] : pairs) t.add(a, b, false, 0, {}, {0, 1, 0}, {});
    std::vector<ContactEvent> events;
    t.endStep(events);
    std::vector<Seen> out;
    for (const auto& e : events) out.push_back({e.kind, e.pair.a, e.pair.b});
    return out;
}
}  // namespace

TEST(Physics_ContactTracker, ExitsComeBeforeEntersAndPairsAreUnordered) {
    ContactTracker t;
    // Several points of one pair, in either order, are one contact.
    EXPECT_EQ(step(t, {{5, 1}, {1, 5}, {1, 5}}), (std::vector<Seen>{{Kind::Enter, 1, 5}}));
    // Leaving piece 5 for piece 2 in one step: the exit goes first, so the new contact wins.
    EXPECT_EQ(step(t, {{1, 2}}), (std::vector<Seen>{{Kind::Exit, 1, 5}, {Kind::Enter, 1, 2}}));
    EXPECT_EQ(step(t, {{2, 1}, {3, 1}}), (std::vector<Seen>{{Kind::Stay, 1, 2}, {Kind::Enter, 1, 3}}));

    std::vector<ContactEvent> exits;
    t.forget(1, &exits);
    EXPECT_EQ(exits.size(), 2u);
    EXPECT_TRUE(t.pairs().empty());

    // A pair that may only continue is dropped when it did not exist before.
    t.beginStep();
    t.add(1, 2, false, 0, {}, {}, {}, true);
    std::vector<ContactEvent> none;
    t.endStep(none);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(t.pairs().empty());
}
