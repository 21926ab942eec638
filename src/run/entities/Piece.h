#pragma once

#include "run/Element.h"

namespace Kestrow::Application::Entities {

// A track piece that hands its speed to the ball on contact; `leng` is its own length along z.
class Piece : public Element {
public:
    double speed = 0.0;
    float leng = 0.0f;

    virtual void SetSpeed(double s) { speed = s; }
    virtual double GetSpeed() { return speed; }
};

}  // namespace Kestrow::Application::Entities
