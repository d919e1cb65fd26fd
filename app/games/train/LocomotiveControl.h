#pragma once
// LocomotiveControl: the throttle lever. Pressing anywhere on its slot grabs the lever; while
// grabbed the handle's vertical anchor follows the pointer's y (in the slot's units) minus
// `offsetY`, held within [-64, 64], and trainSpeed = handle y / 64 (up is forward, down is
// back). Released, the handle glides back to 0 by the fraction min(1, snapToPositionValue ×
// frame time) each frame and trainSpeed is 0.
// Thread: main thread only. Ownership: a component of the slot's UI object; the handle is a
// child it knows by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

class LocomotiveControl : public engine::Behaviour,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
public:
    static constexpr float kTravel = 64.0f;

    bool isPickedUp = false;
    engine::Ref<engine::ui::RectTransform> controlHandle;
    float trainSpeed = 0;  // -1..1
    float offsetY = 0;
    float snapToPositionValue = 5.0f;

    void Grab();
    void Drop();
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

private:
    void Follow(engine::Vector2 screenPoint);
};

}  // namespace app
