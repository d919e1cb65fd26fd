/*
 * Draws a random float between two ends that may be given in either order.
 */
#include "app/audio/MinMaxRange.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace app {

float MinMaxRange::GetRandomValue() const {
    // Sorting the ends makes a range of 1.2 to 0.8 draw from 0.8 to 1.2.
    return engine::Random::Range(std::min(rangeStart, rangeEnd), std::max(rangeStart, rangeEnd));
}

}  // namespace app
