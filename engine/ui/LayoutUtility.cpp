/*
 * Works out the size an object offers on one axis by scanning its components anew on each call.
 * Gather does the scan and the ranking, the three getters differ only in the property they ask
 * for, and Usable filters out what should not count. Nothing is stored here, so a result is as
 * fresh as the component values it reads.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

enum class Property { Min, Preferred, Flexible };

// Only an enabled Behaviour counts; a component of another kind has no enabled state and is passed
// over.
bool Usable(const Component* c) {
    if (c->IsDestroyPending()) return false;
    auto* b = dynamic_cast<const Behaviour*>(c);
    return b && b->enabled();
}

// The value of one property: set LayoutElement values rank above everything else.
float Gather(const RectTransform& rect, int axis, Property prop) {
    const GameObject* go = rect.gameObject();
    if (!go) return 0;
    // -1 means no source has answered yet, so an unset, negative LayoutElement value cannot win.
    float element = -1;
    float other = -1;
    for (auto& c : go->components()) {
        if (!Usable(c.get())) continue;
        if (auto* le = dynamic_cast<const LayoutElement*>(c.get())) {
            float v = prop == Property::Min         ? le->minSize(axis)
                      : prop == Property::Preferred ? le->preferredSize(axis)
                                                    : le->flexibleSize(axis);
            element = std::max(element, v);
        } else if (auto* g = dynamic_cast<const LayoutGroup*>(c.get())) {
            float v = prop == Property::Min         ? g->totalMinSize(axis)
                      : prop == Property::Preferred ? g->totalPreferredSize(axis)
                                                    : g->totalFlexibleSize(axis);
            other = std::max(other, v);
        } else if (auto* gr = dynamic_cast<const Graphic*>(c.get())) {
            if (prop == Property::Min) other = std::max(other, 0.0f);
            if (prop == Property::Preferred)
                other = std::max(other, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
        }
    }
    // A set 0 still wins: an element preferring 0 beside a text that is 80 wide gives 0.
    if (element >= 0) return element;
    return std::max(other, 0.0f);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Gather(rect, axis, Property::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A minimum of 120 with a preferred size of 80 gives 120.
    return std::max(Gather(rect, axis, Property::Min), Gather(rect, axis, Property::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Gather(rect, axis, Property::Flexible);
}

bool LayoutUtility::IgnoresLayout(const GameObject& go) {
    for (auto& c : go.components())
        if (auto* le = dynamic_cast<const LayoutElement*>(c.get()); le && Usable(c.get()) && le->ignoreLayout)
            return true;
    return false;
}

}  // namespace engine::ui
