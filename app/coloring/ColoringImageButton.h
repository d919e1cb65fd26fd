#pragma once
// ColoringImageButton: a picture of the colouring book's chooser. The object carries a 2D
// collider; a tap on it opens the picture `imageIndex` of ColoringManager::images.
// Thread: main thread.
#include "engine/core/Behaviour.h"

namespace app {

class ColoringImageButton : public engine::Behaviour {
public:
    int imageIndex = 0;
};

}  // namespace app
