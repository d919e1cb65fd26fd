#pragma once
// Physics: 3D picking — ray casts against the BoxColliders and SphereColliders of the scene,
// for touching things shown in 3D (stickers, strips). No 3D bodies or contacts.
// - Raycast(ray, ...): the nearest collider the ray enters within maxDistance on the layers
//   of `layerMask` (bit n = GameObject layer n); ties go to the collider enabled first.
// - Raycast(camera, screenPoint, ...): the same along the camera's ray through a screen point
//   (pixels from the bottom-left, as Input gives them; Camera::ScreenPointToRay), measured from
//   the near plane, for orthographic and perspective cameras alike.
// - RaycastAll: every collider hit, nearest first.
// Cost: one test per enabled collider (no spatial index); fine for hundreds.
// Thread: main thread.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera;
class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    static bool Raycast(const Camera& camera, Vector2 screenPoint, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = kAllLayers);
};

}  // namespace engine
