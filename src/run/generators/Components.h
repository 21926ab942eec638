#pragma once

#include "platform/Component.h"
#include "platform/math/Vec3.h"

namespace Kestrow::Application {
class SlopeController;
}

namespace Kestrow::Application::Generators {

// Base of the generator's components: a write head that lays pieces while it is less than the
// generator's look-ahead distance in front of the main camera.
class Components : public platform::Component {
public:
    SlopeController* controller = nullptr;
    bool active = true;
    platform::Vec3 position{};

    virtual void Reset() { position = {}; }
    virtual void Create() {}
    virtual bool State();
    virtual platform::Vec3 GetPosition() { return position; }
};

}  // namespace Kestrow::Application::Generators
