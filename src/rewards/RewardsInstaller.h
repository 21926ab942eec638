#pragma once

namespace Kestrow::Application {

// Tells the root controller how to make and start the daily tasks and the card draw (the root's
// layer cannot name them), and routes the counters' score to the tasks. Call before the root is
// first made.
class RewardsInstaller {
public:
    static void Install();
};

}  // namespace Kestrow::Application
