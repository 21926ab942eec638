/*
 * A plain Element under its own type, with no behaviour added.
 */
#pragma once

#include "run/Element.h"

namespace Kestrow::Application::Entities {

class CharacterDecoration1 : public Element {};

}  // namespace Kestrow::Application::Entities
