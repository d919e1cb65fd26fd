/*
 * Answers interaction and alpha queries for a single object by climbing its parents, independently
 * of the canvas's drawing walk. Both queries stop early at a group that ignores its parents, and a
 * null object gives true and 1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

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

}  // namespace engine::ui
