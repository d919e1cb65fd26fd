#include "app/games/wordgame/BildLekObjectSwitcher.h"

#include <any>

#include "engine/core/GameObject.h"

using namespace engine;

namespace app {

std::string BildLekObjectSwitcher::SwitchName(int objectIndex) {
    switch (objectIndex) {
        case 0: return "Apple";
        case 2: return "Cake";
        case 3: return "IceCream";
        case 4: return "Spade";
        case 6: return "TeddyBear";
        case 7: return "Truck";
        case 8: return "Bike";
        default: return {};
    }
}

void BildLekObjectSwitcher::SetObject(int objectIndex) {
    const std::string name = SwitchName(objectIndex);
    for (auto& o : objects)
        if (o) o->SetActive(!name.empty() && o->name() == name);
}

void BildLekObjectSwitcher::Awake() {
    RegisterOperation("SetObject", [this](const std::any& a) {
        const int* i = std::any_cast<int>(&a);
        SetObject(i ? *i : -1);
    });
}

}  // namespace app
