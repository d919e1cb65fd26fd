#pragma once
// SnowmanDecorationType: what a decoration of the snowman game is. The first three values are
// the stored ones; the rest name the other things the gift box throws out.
#include <cstdint>

namespace app {

enum class SnowmanDecorationType : int32_t {
    Branch = 0,
    Eye = 1,
    Hat = 2,
    Nose = 3,
    Scarf = 4,
    Button = 5,
};

}  // namespace app
