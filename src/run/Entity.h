#pragma once

#include "framework/Node.h"

namespace Kestrow::Application {

class SlopeController;

// A node of the run scene; reaches the environment, the ball, the pools and the counters
// through the run controller.
class Entity : public Kestrow::Node {
public:
    SlopeController* controller = nullptr;
};

}  // namespace Kestrow::Application
