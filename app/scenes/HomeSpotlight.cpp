#include "app/scenes/HomeSpotlight.h"

#include "app/browsers/SpotlightItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app::kit {

GameObject* SpotlightGroup(Transform* content) {
    GameObject* group = ui::CreateUIObject("Spotlight", content);
    auto* grid = group->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {440, 270};
    grid->spacing = {30, 60};
    grid->startAxis = ui::GridLayoutGroup::Axis::Vertical;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::MiddleLeft;
    for (int slot = 0; slot < kSpotlightSlots; ++slot) SpotlightItem::Template(group->transform(), slot);
    return group;
}

}  // namespace app::kit
