#pragma once
// GalleryButton: one template of the gallery. A click clears the canvas, puts the template on it
// and records that as one undo step.
// Thread: main thread.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class PaintingManager;

class GalleryButton : public engine::Behaviour {
public:
    std::int32_t id = 0;

    void OnClick();
    void Start() override;

private:
    engine::Ref<PaintingManager> manager_;
};

}  // namespace app
