#pragma once
// BildLekObjectSwitcher: SetObject(objectIndex) shows, of `objects`, those named after the
// object (Apple, Cake, IceCream, Spade for the shovel, TeddyBear, Truck, Bike) and hides the
// rest; for Banana, SnowSled and any index above 8 every object is hidden. Also an operation
// by that name for the clips' key frames (argument: the index).
// Thread: main thread.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace app {

class BildLekObjectSwitcher : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    // The scene object name for an object index; empty where every object is hidden.
    static std::string SwitchName(int objectIndex);
    void SetObject(int objectIndex);

    void Awake() override;
};

}  // namespace app
