#include "app/games/train/LocomotiveControl.h"

#include <algorithm>

#include "engine/anim/TransformTweens.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using engine::ui::RectTransform;

namespace app {

void LocomotiveControl::Grab() { isPickedUp = true; }

void LocomotiveControl::Drop() { isPickedUp = false; }

void LocomotiveControl::OnPointerDown(ui::PointerEventData& eventData) {
    Grab();
    if (controlHandle) DOPunchScale(controlHandle.get(), {0.12f, 0.12f, 0}, 0.3f, 6);
    Follow(eventData.position);
}

void LocomotiveControl::OnPointerUp(ui::PointerEventData&) { Drop(); }

void LocomotiveControl::Follow(Vector2 screenPoint) {
    if (!controlHandle) return;
    auto* slot = static_cast<RectTransform*>(transform());
    const auto local = ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*slot, screenPoint);
    if (!local) return;
    const float y = Mathf::Clamp(local->y - offsetY, -kTravel, kTravel);
    const Vector2 a = controlHandle->anchoredPosition();
    controlHandle->SetAnchoredPosition({a.x, y});
    trainSpeed = y / kTravel;
}

void LocomotiveControl::Update() {
    if (!controlHandle) return;
    if (isPickedUp) {
        Follow(Input::mousePosition());
        return;
    }
    const Vector2 a = controlHandle->anchoredPosition();
    const float f = std::min(1.0f, snapToPositionValue * Time::deltaTime);
    controlHandle->SetAnchoredPosition({a.x, a.y + (0 - a.y) * f});
    trainSpeed = 0;
}

}  // namespace app
