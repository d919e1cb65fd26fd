#include "app/music/SoundWaveVisualizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace app {

void SoundWaveVisualizer::Awake() {
    max = transform()->localScale().y;
    // It waits low until the song is heard, rather than standing at full height.
    transform()->SetLocalScale({1, std::min(min, max), 1});
    if (!image) image = GetComponent<engine::ui::Image>();
}

}  // namespace app
