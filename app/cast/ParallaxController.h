#pragma once
// ParallaxController: three decorative wave pictures that slide sideways with the scene's
// scroll view, each at its own rate and within its own bounds, so the background seems to lie
// at different depths. Every frame each wave's anchored x moves by the scroll view's
// horizontal velocity × its speed × dt and is then kept within [minX, maxX]; a scroll view at
// rest leaves waves within their bounds where they are. The scroll view is the first one in the scene when it
// starts (none: the waves stay still).
// Thread: main thread. Ownership: knows the pictures and the scroll view by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class ScrollRect;
}  // namespace engine::ui

namespace app {

class ParallaxController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> waveOne, waveTwo, waveThree;
    float speedOne = 0.1f, speedTwo = 0.2f, speedThree = 0.3f;
    float minXOne = -200, maxXOne = 200;
    float minXTwo = -200, maxXTwo = 200;
    float minXThree = -200, maxXThree = 200;
    engine::Ref<engine::ui::ScrollRect> scrollRect;

    void Start() override;
    void Update() override;
};

}  // namespace app
