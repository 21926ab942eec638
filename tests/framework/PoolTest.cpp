/*
 * Checks the pool on a running engine, with a factory that counts the copies it builds so a test
 * can tell a reused copy from a new one. Live copies stay packed at the front of the slots,
 * parameters.index names the last live slot, and destroyed copies wait behind it for the next
 * Create.
 */
#include <gtest/gtest.h>

#include "framework/Node.h"
#include "framework/Pool.h"
#include "support/TestGame.h"

using namespace Kestrow;
using testing_support::TestGame;

namespace {
struct PoolFixture : ::testing::Test {
    TestGame game{false};
    Pool* pool = nullptr;
    int made = 0;
    void SetUp() override {
        pool = &game.engine().createObject("pool")->addComponent<Pool>();
        pool->reference = [this](platform::Engine& e, platform::Object* parent) {
            ++made;
            platform::Object* o = e.createObject("copy", parent);
            o->addComponent<Node>();
            return o;
        };
    }
};
}  // namespace

TEST_F(PoolFixture, DestroySwapsTheLastLiveCopyIntoTheHole) {
    Node* a = pool->Create();
    Node* b = pool->Create();
    Node* c = pool->Create();
    // Slots 0, 1, 2 hold a, b, c. Destroying a swaps it with c, so the live slots 0 and 1 have no
    // gap.
    a->Destroy(true);
    EXPECT_EQ(pool->Element(0), c);
    EXPECT_EQ(c->poolIndex, 0);
    EXPECT_EQ(pool->Element(2), a);
    EXPECT_EQ(a->poolIndex, 2);
    EXPECT_EQ(pool->parameters.index, 1);
    EXPECT_EQ(pool->Count(), 2);
    a->Destroy(true);  // already destroyed: counters stay
    EXPECT_EQ(pool->Count(), 2);
    // Create takes slot 2, just past index 1, where a waits, so the factory's count stays at 3.
    EXPECT_EQ(pool->Create(), a) << "the destroyed copy is reused";
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool->Element(1), b);
}

TEST_F(PoolFixture, RecycleAllKeepsCopiesAndClearForgetsThem) {
    pool->Create();
    pool->Create();
    pool->RecycleAll();
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->parameters.index, -1);
    EXPECT_FALSE(pool->Element(0)->object().activeSelf());
    pool->Create();
    EXPECT_EQ(made, 2) << "reused copy 0";
    pool->Clear();
    EXPECT_EQ(pool->parameters.capacity, 0);
    pool->Create();
    EXPECT_EQ(made, 3) << "a cleared pool makes a new copy";
    EXPECT_EQ(pool->Element()->poolIndex, 0);
}
