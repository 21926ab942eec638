#pragma once

#include <string>
#include <vector>

#include "framework/Node.h"

namespace Kestrow::Application {

// A piece of the burst around the wheel when it stops: one of a few pictures, chosen at random.
class WheelParticle : public Node {
public:
    std::vector<std::string> sprites;

    void SetSprite();
};

}  // namespace Kestrow::Application
