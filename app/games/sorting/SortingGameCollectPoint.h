#pragma once
// SortingGameCollectPoint: a basket of the sorting game, for one kind of thing. The things of
// its kind are its children, so they are in the game only while the basket is active; the game
// puts the basket at its left or right place raised by `offsetY`.
// Thread: main thread.
#include "app/games/sorting/SortingGameType.h"
#include "engine/core/Behaviour.h"

namespace app {

class SortingGameCollectPoint : public engine::Behaviour {
public:
    SortingGameType objectType = SortingGameType::Flower;
    float offsetY = 0;
};

}  // namespace app
