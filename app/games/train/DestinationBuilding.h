#pragma once
// DestinationBuilding: a building of the town; its trigger covers the track in front of it,
// where passengers who wish to go there get off.
// Thread: main thread only. Ownership: a component of its GameObject (with a trigger collider).
#include "app/games/train/DestinationTypes.h"
#include "engine/core/Component.h"

namespace app {

class DestinationBuilding : public engine::Component {
public:
    DestinationTypes type = DestinationTypes::Library;
};

}  // namespace app
