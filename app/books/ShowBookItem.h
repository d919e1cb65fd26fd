#pragma once
// ShowBookItem: an item on a page that a trigger shows — the object's first child, hidden when
// the object wakes; ShowItem() shows it and HideItem() hides it (scene actions, usually a
// trigger's onPressed). An object without children does nothing.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class ShowBookItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> item;

    void ShowItem();
    void HideItem();
    void Awake() override;
};

}  // namespace app
