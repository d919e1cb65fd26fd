#pragma once
// SortingGameType: the kinds of things the sorting game sorts, one basket each. The values are
// fixed (scenes and art refer to them by number and by name).
#include <cstdint>
#include <string_view>

namespace app {

enum class SortingGameType : std::int32_t {
    Flower = 0,
    Fruits = 1,
    Instruments = 2,
    Vegtables = 3,
    Vehicles = 4,
    Hats = 5,
    Balls = 6,
};

inline constexpr int kSortingGameTypeCount = 7;

// The kind's name as written above ("Vegtables"); the art's folders use the same names.
constexpr std::string_view SortingGameTypeName(SortingGameType type) {
    switch (type) {
        case SortingGameType::Flower: return "Flower";
        case SortingGameType::Fruits: return "Fruits";
        case SortingGameType::Instruments: return "Instruments";
        case SortingGameType::Vegtables: return "Vegtables";
        case SortingGameType::Vehicles: return "Vehicles";
        case SortingGameType::Hats: return "Hats";
        case SortingGameType::Balls: return "Balls";
    }
    return "Unknown";
}

}  // namespace app
