#pragma once

namespace Kestrow::Application::Misc {

// Stored in tables and preferences: values only ever grow.
enum class CurrencyType : int { COIN = 0, DIAMOND = 1, POINT = 2 };

}  // namespace Kestrow::Application::Misc
