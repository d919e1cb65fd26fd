#include "app/games/train/DestinationTypes.h"

namespace app {

const char* DestinationName(DestinationTypes type) {
    switch (type) {
        case DestinationTypes::Library: return "Library";
        case DestinationTypes::Icecream: return "Icecream";
        case DestinationTypes::Office: return "Office";
        case DestinationTypes::AmusementPark: return "AmusementPark";
    }
    return "?";
}

}  // namespace app
