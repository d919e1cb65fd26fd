#pragma once
// BrowserInfo: what the app remembers of one browser for the run — the data index of the cell
// last opened in it and its scroll position. A new entry has index 0 and position (0, 0).
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace app {

struct BrowserInfo {
    std::string browserID;
    std::int32_t currentDataIndex = 0;
    engine::Vector2 browserPosition;
};

}  // namespace app
