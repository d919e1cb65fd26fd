#pragma once
// Sticker: a picture the child places on the painting. While picked up it follows its pointer
// (the mouse, or the touch with its finger id) at the studio's current depth and drops when that
// pointer lifts; a drop over the controls removes it. While picked up, two fingers pinch it to
// size and the right mouse button drags it to size; either way its x scale stays below 2.
// Thread: main thread.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace app {

class PaintingManager;

class Sticker : public engine::Behaviour {
public:
    static constexpr float kMaxScale = 2.0f;

    std::int32_t id = 0;
    bool isPickedUp = false;
    std::int32_t fingerIndex = -1;  // -1: the mouse pointer drags it

    void SetManager(PaintingManager* manager);
    bool scaling() const { return isScaling_; }

    void Start() override;
    void Update() override;

private:
    void FollowTo(engine::Vector2 screenPoint);
    void Drop(engine::Vector2 screenPoint);
    void PinchScale();
    void MouseScale();

    engine::Ref<PaintingManager> manager_;
    engine::Vector2 scaleStart_;
    bool isScaling_ = false;
    float initialDistance_ = 1;
    engine::Vector3 initialScale_{1, 1, 1};
};

}  // namespace app
