#pragma once
// GraphicRaycaster: finds the graphics of its canvas (on the same object) under a screen point:
// raycastTarget graphics whose rect contains the point, inside every RectMask2D above them, and
// not below a CanvasGroup with blocksRaycasts false. Transparent graphics still count (an
// invisible hit area is a common trick). Enabling one makes sure an EventSystem exists.
// Thread: main thread only.
#include "engine/ui/BaseRaycaster.h"

namespace engine::ui {

class GraphicRaycaster : public BaseRaycaster {
public:
    static constexpr int kScreenPriority = 1;

    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) override;
    void OnEnable() override;
};

}  // namespace engine::ui
