#pragma once
// BildLekCamera: the word game's camera. After every frame, while it has a target, it moves
// toward (target x + offset x, target y + offset y, its own z) by at most speed × dt. ZoomIn
// tweens the orthographic size to 8 over 2 s, ZoomOut back to the size it woke with;
// SetToTarget drops the target and cuts to the end screen (x = 230, size 9).
// Thread: main thread. One per scene, reachable through instance().
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace app {

class BildLekCamera : public engine::Behaviour {
public:
    static constexpr float kZoomSize = 8.0f;
    static constexpr float kZoomSeconds = 2.0f;
    static constexpr float kEndScreenX = 230.0f;
    static constexpr float kEndScreenSize = 9.0f;

    static BildLekCamera* instance() { return instance_.get(); }

    engine::Ref<engine::Transform> cameraTarget;
    engine::Vector2 offset;
    float speed = 20.0f;
    float originalZoom = 5.0f;
    engine::Ref<engine::Camera> camera;

    void ZoomIn();
    void ZoomOut();
    void SetToTarget();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<BildLekCamera> instance_;
};

}  // namespace app
