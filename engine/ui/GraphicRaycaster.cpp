/*
 * Hit-tests the graphics of the Canvas on the same object and appends a result for each one hit.
 * The results are left unsorted, since EventSystem::RaycastAll orders them across all raycasters.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void GraphicRaycaster::OnEnable() {
    BaseRaycaster::OnEnable();
    EventSystem::Ensure();
}

void GraphicRaycaster::Raycast(Vector2 p, std::vector<RaycastResult>& out) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    canvas->Refresh();
    int depth = 0;
    canvas->Walk(
        [&](Graphic& g, const UIDrawState& st) {
            // Counted before the filters, so depth is the position in the walk: the third graphic
            // gets 3 even if the first two are not targets.
            ++depth;
            if (!g.raycastTarget || !st.blocksRaycasts) return;
            if (st.clip && !st.clip->Contains(p)) return;
            if (!g.Raycast(p)) return;
            RaycastResult r;
            r.gameObject = g.gameObject();
            r.module = this;
            r.priority = kScreenPriority;
            r.sortingOrder = canvas->sortingOrder;
            r.depth = depth;
            r.screenPosition = p;
            out.push_back(r);
        },
        true);
}

}  // namespace engine::ui
