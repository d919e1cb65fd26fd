#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (!Finite(ray.origin) || !Finite(ray.direction) || ray.direction.sqrMagnitude() < 0.5f || std::isnan(maxDistance)) {
        Debug::LogWarning("Physics.Raycast: a ray without a finite origin and direction; no hit");
        return hits;
    }
    if (maxDistance < 0) return hits;
    // A copy: nothing a query calls may change the list, but keep the walk safe regardless.
    const std::vector<Collider*> list = Collider::all();
    for (Collider* c : list) {
        if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        int layer = c->layer();
        if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
        Vector3 n;
        if (auto t = c->IntersectRay(ray, maxDistance, &n)) hits.push_back({c, ray.GetPoint(*t), n, *t});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

bool Physics::Raycast(const Camera& camera, Vector2 screenPoint, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return Raycast(camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit, maxDistance, layerMask);
}

}  // namespace engine
