#pragma once

namespace Kestrow::Application {

// Tells the root controller how to attach, start and hide the ad facade (the root's layer
// cannot name it). Call before the root is first made.
class AdsInstaller {
public:
    static void Install();
};

}  // namespace Kestrow::Application
