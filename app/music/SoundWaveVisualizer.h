#pragma once
// SoundWaveVisualizer: one bar of the music player's visualiser. The player moves its vertical
// scale toward a target between `min` and `max`; `max` is the height scale the bar was laid
// out with (taken when it wakes), `min` a setting. Once awake it stands at its min until the
// player moves it.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace app {

class SoundWaveVisualizer : public engine::Behaviour {
public:
    float max = 1.0f;
    float min = 0.1f;
    engine::Ref<engine::ui::Image> image;

    void Awake() override;
};

}  // namespace app
