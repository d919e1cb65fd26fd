#pragma once
// CanvasGroup: settings for everything under its object. `alpha` multiplies the alpha of every
// graphic below (0 hides them, and hidden subtrees are not drawn); `interactable` false makes the
// selectables below non-interactable; `blocksRaycasts` false lets touches pass through the
// graphics below. Groups nest (alphas multiply, the flags must all allow) unless a group says
// ignoreParentGroups.
// Thread: main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups at and above `go` let its selectables be used.
    static bool AllowsInteraction(const GameObject* go);
    // The product of the group alphas at and above `go`.
    static float AlphaAt(const GameObject* go);
};

// The canvas groups at and above one object, nearest first, found again only when the
// hierarchy has changed (Hierarchy.h); their switches and values are read live.
class CanvasGroupChain {
public:
    bool AllowsInteraction(const GameObject* go);
    float Alpha(const GameObject* go);

private:
    const std::vector<Ref<CanvasGroup>>& Groups(const GameObject* go);
    std::vector<Ref<CanvasGroup>> groups_;
    const GameObject* foundFor_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace engine::ui
