#pragma once
// UIBehaviour: the base of UI components. It hears what its RectTransform notices — the rect's
// size changed, the object moved to another parent, the children changed — so graphics can
// rebuild and layout groups can lay out again.
// Thread: main thread only.
#include "engine/core/Behaviour.h"

namespace engine::ui {

class UIBehaviour : public Behaviour {
public:
    // The rect of this object's RectTransform changed size or shape.
    virtual void OnRectTransformDimensionsChange() {}
    // This object or one above it got a new parent.
    virtual void OnTransformParentChanged() {}
    // A child was added, removed or reordered under this object.
    virtual void OnTransformChildrenChanged() {}

    bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine::ui
