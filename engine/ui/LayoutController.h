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

#include "engine/core/Ref.h"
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
    // Mixes what the layout sources on `go` offer (their switches, LayoutElement values, text,
    // sprite) into h. `slot` numbers the objects one signature reads (a group's children in
    // order): the sources of each are found once and kept until the hierarchy changes.
    uint64_t MixSources(uint64_t h, size_t slot, const class GameObject& go) const;
    static uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; }

private:
    struct Sources {
        enum class Kind : uint8_t { Plain, Element, Text, Image, RawImage };
        const GameObject* object = nullptr;  // whose they are (compared, never followed)
        std::vector<std::pair<Kind, Ref<Behaviour>>> behaviours;
    };
    const Sources& SourcesOf(size_t slot, const GameObject& go) const;
    mutable std::vector<Sources> sources_;
    mutable uint64_t sourcesGeneration_ = 0;

    bool listed_ = false;
    uint64_t lastSignature_ = 0;
    bool hasSignature_ = false;
};

}  // namespace engine::ui
