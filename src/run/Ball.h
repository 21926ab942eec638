#pragma once

#include "run/Element.h"

namespace Kestrow::Application {

// Base of the run's ball.
class Ball : public Element {};

}  // namespace Kestrow::Application
