#pragma once

#include "run/Element.h"

namespace Kestrow::Application::Entities {

class Boost : public Element {};

}  // namespace Kestrow::Application::Entities
