#pragma once
// What the word-picture menu offers: per verb, the characters and objects on its strips, in
// strip order, and the verdict each verb–object pair's animation gives (wrong: a sad ending).
// The speech generator's table is kept in step with this one.
#include <array>
#include <span>
#include <string_view>

#include "app/games/wordgame/BildLekData.h"

namespace app::wordgame {

struct VerbOffer {
    BildLekVerbs verb;
    std::array<std::string_view, 3> characters;
    std::span<const BildLekObjects> objects;
};

inline constexpr std::array<BildLekObjects, 4> kRideObjects = {BildLekObjects::SnowSled, BildLekObjects::Truck,
                                                               BildLekObjects::Bike, BildLekObjects::Cake};
inline constexpr std::array<BildLekObjects, 5> kEatObjects = {BildLekObjects::Apple, BildLekObjects::Banana,
                                                              BildLekObjects::IceCream, BildLekObjects::Pineapple,
                                                              BildLekObjects::Shovel};
inline constexpr std::array<BildLekObjects, 4> kHugObjects = {BildLekObjects::TeddyBear, BildLekObjects::Bike,
                                                              BildLekObjects::IceCream, BildLekObjects::Pineapple};
inline constexpr std::array<BildLekObjects, 5> kDrawObjects = {BildLekObjects::Apple, BildLekObjects::Banana,
                                                               BildLekObjects::Truck, BildLekObjects::Pineapple,
                                                               BildLekObjects::Shovel};

inline constexpr std::array<VerbOffer, 4> kOffer = {{
    {BildLekVerbs::Ride, {"Pimmi", "Vivvi", "Tullo"}, kRideObjects},
    {BildLekVerbs::Eat, {"Nanna", "Gukko", "Moppi"}, kEatObjects},
    {BildLekVerbs::Hug, {"Fimma", "Flakko", "Vivvi"}, kHugObjects},
    {BildLekVerbs::Paint, {"Pimmi", "Gukko", "Moppi"}, kDrawObjects},
}};

// The silly pairs end sad: riding a cake, eating a shovel, hugging an ice cream or a pineapple.
inline bool IsWrongPair(BildLekVerbs verb, BildLekObjects object) {
    switch (verb) {
        case BildLekVerbs::Ride: return object == BildLekObjects::Cake || object == BildLekObjects::Guitar;
        case BildLekVerbs::Eat: return object == BildLekObjects::Shovel;
        case BildLekVerbs::Hug: return object == BildLekObjects::IceCream || object == BildLekObjects::Pineapple;
        case BildLekVerbs::Paint: return false;
    }
    return false;
}

}  // namespace app::wordgame
