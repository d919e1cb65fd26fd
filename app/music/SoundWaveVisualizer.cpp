#include "app/music/SoundWaveVisualizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace app {

void SoundWaveVisualizer::Awake() {
    max = transform()->localScale().y;
    if (!image) image = GetComponent<engine::ui::Image>();
}

}  // namespace app
