#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || c->IsDestroyPending() || !g->isActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups, so a group that ignores its parents can still
            // refuse.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || c->IsDestroyPending() || !g->isActiveAndEnabled()) continue;
            a *= g->alpha;
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

const std::vector<Ref<CanvasGroup>>& CanvasGroupChain::Groups(const GameObject* go) {
    if (generation_ == Hierarchy::generation() && foundFor_ == go) return groups_;
    generation_ = Hierarchy::generation();
    foundFor_ = go;
    groups_.clear();
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && !c->IsDestroyPending()) groups_.emplace_back(g);
    return groups_;
}

bool CanvasGroupChain::AllowsInteraction(const GameObject* go) {
    for (const auto& ref : Groups(go)) {
        CanvasGroup* g = ref.get();
        if (!g || g->IsDestroyPending() || !g->isActiveAndEnabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

float CanvasGroupChain::Alpha(const GameObject* go) {
    float a = 1.0f;
    for (const auto& ref : Groups(go)) {
        CanvasGroup* g = ref.get();
        if (!g || g->IsDestroyPending() || !g->isActiveAndEnabled()) continue;
        a *= g->alpha;
        if (g->ignoreParentGroups) return a;
    }
    return a;
}

}  // namespace engine::ui
