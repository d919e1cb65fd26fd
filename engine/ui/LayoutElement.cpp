/*
 * Marks the enclosing layout for rebuild when the element is enabled, disabled or given a new
 * parent; edited values are found by LayoutController's polling instead.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutElement::MarkParentLayout() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::OnEnable() { MarkParentLayout(); }
void LayoutElement::OnDisable() { MarkParentLayout(); }
void LayoutElement::OnTransformParentChanged() { MarkParentLayout(); }

}  // namespace engine::ui
