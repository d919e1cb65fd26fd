#include "app/games/snowman/SnowBall.h"

#include <algorithm>
#include <cmath>

#include "app/games/snowman/ChristmasGameManager.h"
#include "app/games/snowman/SnowPointer.h"
#include "app/games/snowman/TweenPathPoint.h"
#include "engine/anim/TransformTweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

float SnowBall::PathPositionFor(float worldX, float maxDistance) {
    if (maxDistance <= 0) return 0;
    return std::clamp((std::max(worldX, kPathLeft) - kPathLeft) / maxDistance, 0.0f, 1.0f);
}

float SnowBall::GrowthAt(float t) { return std::clamp(kMaxGrowth * t, 1.0f, kMaxGrowth); }

Vector3 SnowBall::PointOnPath(const std::vector<Vector3>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    if (total <= 0) return points.front();
    float left = std::clamp(t, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float length = Vector3::Distance(points[i - 1], points[i]);
        if (left <= length && length > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / length);
        left -= length;
    }
    return points.back();
}

void SnowBall::Awake() {
    startScale = transform()->localScale();
    std::vector<TweenPathPoint*> points = FindObjectsOfType<TweenPathPoint>();
    std::ranges::stable_sort(points, {}, [](TweenPathPoint* p) { return p->tweenIndex; });
    path.clear();
    for (auto* p : points) path.push_back(p->transform()->position());
    if (!path.empty()) PlaceOnPath();
}

void SnowBall::PlaceOnPath() {
    const Vector3 p = PointOnPath(path, tweenPos);
    transform()->SetPosition({p.x, p.y, -p.y});
}

ChristmasGameManager* SnowBall::Manager() {
    if (!manager_) manager_ = Ref<ChristmasGameManager>(FindObjectOfType<ChristmasGameManager>());
    return manager_.get();
}

void SnowBall::Update() {
    if (isDone) return;
    const SnowPointer pointer = SnowPointer::Read();
    if (pointer.pressed && _collider2d && _collider2d->enabled() && _collider2d->OverlapPoint(pointer.world)) {
        if (auto* m = Manager()) m->BallGrabbed();
        if (!isRolled && startSound) {
            Camera* camera = Camera::main();
            AudioSource::PlayClipAtPoint(startSound, camera ? camera->transform()->position() : Vector3{});
        }
        isGrabbed = true;
    }
    auto* m = Manager();
    if (isGrabbed && !isRolled) {
        if (_audioSource && !_audioSource->isPlaying()) _audioSource->Play();
        tweenPos = PathPositionFor(pointer.world.x, maxDist);
        PlaceOnPath();
        if (m) m->SetTrack(tweenPos);
        transform()->SetLocalScale(startScale * GrowthAt(tweenPos));
    } else if (isGrabbed && isRolled && m && m->allSnowballsRolled) {
        const Vector3 at = transform()->position();
        transform()->SetPosition({pointer.world.x, pointer.world.y, at.z});
    }
    if (isGrabbed && (pointer.released || !pointer.held)) Release();
    const Vector3 at = transform()->position();
    transform()->SetPosition({at.x, at.y, -at.y});
}

void SnowBall::Release() {
    isGrabbed = false;
    auto* m = Manager();
    if (!isRolled) {
        if (m) m->ShowCornerDone();
    } else {
        DOShakeScale(transform(), 0.8f, Vector3{0.2f, 0.2f, 0.2f});
        if (releasedSound) {
            Camera* camera = Camera::main();
            AudioSource::PlayClipAtPoint(releasedSound, camera ? camera->transform()->position() : Vector3{});
        }
        if (m) m->AddSnowBall(this);
    }
    if (_audioSource) _audioSource->Stop();
}

}  // namespace app
