#pragma once

#include "run/Element.h"

namespace Kestrow::Application::Entities {

// A landing spark: `element` carries the look and flies off.
class CharacterDecoration3 : public Element {
public:
    Kestrow::Node* element = nullptr;
};

}  // namespace Kestrow::Application::Entities
