#pragma once
// TweenPathPoint: one point of the snowman game's rolling path; `tweenIndex` is its place on it.
// Balls collect every point of the scene and order them by the index.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace app {

class TweenPathPoint : public engine::Behaviour {
public:
    int32_t tweenIndex = 0;
};

}  // namespace app
