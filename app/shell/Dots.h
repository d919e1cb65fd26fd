#pragma once
// Dots: page dots under a paging view. UpdatePage(index) colours every dot deselected and then
// the one at `index` selected (an index outside the dots selects none).
// Thread: main thread only.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

namespace app {

class Dots : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Image>> dots;
    engine::Color selectedColor = engine::Color::white();
    engine::Color deselectedColor{1, 1, 1, 0.4f};
    int currentIndex = 0;

    void UpdatePage(int index);
};

}  // namespace app
