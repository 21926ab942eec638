#pragma once

#include <array>

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {

// The burst where a bonus button was taken: a flash of light and stars flying out. The bonus
// button shows one from its pool and returns it a second later.
class BuffAnim : public Node {
public:
    static constexpr int kStars = 6;
    Node* light = nullptr;
    std::array<Node*, kStars> stars{};

    // A pooled copy under `parent`, hidden until the pool hands it out.
    static BuffAnim* build(platform::Object* parent);

protected:
    void OnCreate() override;
};

}  // namespace Kestrow::Application
