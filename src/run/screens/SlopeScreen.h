#pragma once

#include "framework/screens/Screen.h"

namespace Kestrow::Application::Screens {

// The run scene's plain base for screens: adds nothing to the framework screen.
class SlopeScreen : public Kestrow::Screens::Screen {};

}  // namespace Kestrow::Application::Screens
