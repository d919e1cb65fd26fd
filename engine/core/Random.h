#pragma once
// Random: one seedable generator for the whole app (`--seed N` makes runs repeatable).
// Range(int, int) excludes the maximum; Range(float, float) includes both ends.
// RangeOf(stream, ...) draws from a stream of its own, seeded from the run's seed and the
// stream's name: its n-th draw is the same whatever else drew numbers before it (a question a
// script must answer stays the same when a new sound picks a random pitch). InitState reseeds
// every stream.
// Thread: main thread only.
#include <cstdint>
#include <string_view>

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
    static int RangeOf(std::string_view stream, int minInclusive, int maxExclusive);
};

}  // namespace engine
