#include "app/games/wordgame/BildLekCamera.h"

#include <cmath>

#include "engine/anim/RenderTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

void BildLekCamera::Awake() {
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) cam = Camera::main();
    camera = Ref<Camera>(cam);
    if (cam) originalZoom = cam->orthographicSize;
    instance_ = Ref<BildLekCamera>(this);
}

void BildLekCamera::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void BildLekCamera::LateUpdate() {
    if (!cameraTarget) return;
    const Vector3 p = transform()->position();
    const Vector3 t = cameraTarget->position();
    const Vector3 goal{t.x + offset.x, t.y + offset.y, p.z};
    const Vector3 d = goal - p;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = speed * Time::deltaTime;
    if (dist <= step || dist <= 0) transform()->SetPosition(goal);
    else transform()->SetPosition(p + d * (step / dist));
}

void BildLekCamera::ZoomIn() {
    if (camera) DOOrthoSize(camera.get(), kZoomSize, kZoomSeconds);
}

void BildLekCamera::ZoomOut() {
    if (camera) DOOrthoSize(camera.get(), originalZoom, kZoomSeconds);
}

void BildLekCamera::SetToTarget() {
    cameraTarget = {};
    const Vector3 p = transform()->position();
    transform()->SetPosition({kEndScreenX, p.y, p.z});
    if (camera) {
        DOKill(camera.get());
        camera->orthographicSize = kEndScreenSize;
    }
}

}  // namespace app
