#include "app/games/train/RailButton.h"

#include "app/games/train/TrainManager.h"
#include "engine/anim/TransformTweens.h"

namespace app {

void RailButton::OnPointerDown(engine::ui::PointerEventData&) {
    engine::DOPunchScale(transform(), {0.12f, 0.12f, 0}, 0.3f, 6);  // the press answers at once
    if (manager) manager->SpawnRailPiece(index);
}

}  // namespace app
