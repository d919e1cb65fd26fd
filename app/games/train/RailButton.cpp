#include "app/games/train/RailButton.h"

#include "app/games/train/TrainManager.h"

namespace app {

void RailButton::OnPointerDown(engine::ui::PointerEventData&) {
    if (manager) manager->SpawnRailPiece(index);
}

}  // namespace app
