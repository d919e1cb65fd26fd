/*
 * Finds the cell's RectTransform, or null for another kind of Transform.
 */
#include "engine/ui/RecyclingCellView.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* RecyclingCellView::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

}  // namespace engine::ui
