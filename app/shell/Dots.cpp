/*
 * Repaints the whole row on each call, so the previously selected dot needs no separate reset.
 */
#include "app/shell/Dots.h"

#include "engine/ui/Image.h"

namespace app {

void Dots::UpdatePage(int index) {
    for (auto& dot : dots)
        if (dot) dot->color = deselectedColor;
    currentIndex = index;
    // Negative values are rejected before the cast, since -1 as size_t would be a huge index;
    // currentIndex keeps the value even then.
    if (index < 0 || index >= static_cast<int>(dots.size())) return;
    if (auto& dot = dots[static_cast<size_t>(index)]) dot->color = selectedColor;
}

}  // namespace app
