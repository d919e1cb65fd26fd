#pragma once
// DestinationTypes: the places of the train game's town a passenger can wish to go to.
#include <cstdint>

namespace app {

enum class DestinationTypes : int32_t { Library = 0, Icecream = 1, Office = 2, AmusementPark = 3 };

// "Library", "Icecream", ... for log lines.
const char* DestinationName(DestinationTypes type);

}  // namespace app
