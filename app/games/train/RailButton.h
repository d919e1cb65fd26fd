#pragma once
// RailButton: a button of the shelf. Pressing it makes its rail piece under the finger
// (TrainManager::SpawnRailPiece(index)), so the child drags the new piece straight out; the
// button answers the press with a small punch of its scale.
// Thread: main thread only. Ownership: a component of the button's UI object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace app {

class TrainManager;

class RailButton : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    int index = 0;
    engine::Ref<TrainManager> manager;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
};

}  // namespace app
