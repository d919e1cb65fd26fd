#pragma once
// Random: one seedable generator for the whole app (`--seed N` makes runs repeatable).
// Range(int, int) excludes the maximum; Range(float, float) includes both ends.
// Thread: main thread only.
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1 inclusive
    static Vector2 insideUnitCircle();
    static uint64_t NextBits();
};

}  // namespace engine
