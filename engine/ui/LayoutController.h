#pragma once
// LayoutController: the base of components that size rects in the layout pass — layout groups
// (their children) and ContentSizeFitter (their own rect). The pass (LayoutRebuilder.h) asks
// each enabled controller once per frame for a cheap signature of what its layout depends on
// (which children take part, their LayoutElement values, their texts and sprites); when it
// changes, the controller's layout is rebuilt. Changes the signature cannot see (a graphic's
// natural size changing some other way) are announced with SetDirty.
// Thread: main thread only. Ownership: the list of enabled controllers holds no ownership.
#include <cstdint>
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectTransform;

class LayoutController : public UIBehaviour {
public:
    ~LayoutController() override;

    RectTransform* rectTransform() const;
    // Asks for this controller's layout (and its layout root's) to be rebuilt before drawing.
    void SetDirty();

    // Layout pass steps, axis 0 horizontal then 1 vertical: sizes are computed children first
    // (CalculateLayoutInput), then set parents first (SetLayout).
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual void SetLayout(int axis) = 0;
    // A controller of its own rect (a fitter) is applied before the groups on the same object.
    virtual bool controlsOwnRect() const { return false; }

    static const std::vector<LayoutController*>& enabledControllers();
    // Rebuilds when the signature changed since the last check (the pass calls this).
    bool PollChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;
    void OnTransformParentChanged() override;

protected:
    virtual uint64_t LayoutSignature() const = 0;
    // Mixes what a layout source on `go` offers (LayoutElement values, text, sprite) into h.
    static uint64_t MixSources(uint64_t h, const class GameObject& go);
    static uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

private:
    bool listed_ = false;
    uint64_t lastSignature_ = 0;
    bool hasSignature_ = false;
};

}  // namespace engine::ui
