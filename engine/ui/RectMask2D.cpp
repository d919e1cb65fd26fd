/*
 * Reads the clip area from the RectTransform; without one, a default Rect.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectMask2D::screenRect() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return rt ? rt->worldRect() : Rect{};
}

}  // namespace engine::ui
