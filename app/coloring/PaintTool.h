#pragma once
// The free painting scene's tools and the two arrangements of its controls.
#include <cstdint>

namespace app {

enum class Paint_Tool : std::int32_t { PaintBrush = 0, Bucket = 1, Sticker = 2, Eraser = 3, Pen = 4, Crayon = 5 };

enum class LayoutType : std::int32_t { Tablet = 0, Phone = 1 };

}  // namespace app
