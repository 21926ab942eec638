/*
 * A distinct type that behaves just as its Element base does.
 */
#pragma once

#include "run/Element.h"

namespace Kestrow::Application::Entities {

class DangerBlock : public Element {};

}  // namespace Kestrow::Application::Entities
