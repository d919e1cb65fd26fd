#pragma once
// The kinds of stroke a painting holds. Both make the same line stroke; the studio draws only
// crayons.
#include <cstdint>

namespace app {

enum class BrushStrokeTypes : std::int32_t { Crayon = 0, Brush = 1 };

}  // namespace app
