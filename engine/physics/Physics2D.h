#pragma once
// Physics2D: the 2D physics world's settings and queries. The world runs one step per fixed step
// of the engine (after FixedUpdate) and sends contact notices then (ContactReceiver2D).
// Queries:
// - Raycast(origin, direction, distance, mask): the nearest collider along the ray. A ray that
//   starts inside a collider hits it at distance 0 (normal against the direction); a zero
//   direction (or zero distance) is the point test — whatever covers the point.
// - OverlapPoint(point, mask): a collider covering the point.
// Ties (several colliders covering a point, or hit at the same distance) go to the one nearest
// the viewer (smallest z), then to the one created last (drawn on top by default).
// Masks select layers: bit n = GameObject layer n. Triggers are hit unless
// `queriesHitTriggers` is false. With `autoSyncTransforms` (default) queries see Transform
// changes made since the last step; otherwise call SyncTransforms.
// Thread: main thread. Ownership: the world belongs to the running Engine and ends with it.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the ray's length (0 for a zero-length ray)

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                uint32_t layerMask = kAllLayers);
    // Every collider along the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
    // Every collider covering the point, in the tie order above.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = kAllLayers);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    // Layer matrix: whether colliders on layers a and b pass through each other (and never
    // trigger one another). Default: every pair meets.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static bool queriesHitTriggers;
    static bool autoSyncTransforms;
    // Brings the world up to the Transforms now.
    static void SyncTransforms();
    // Runs one step of `seconds` now, notices included (the engine does this every fixed step).
    static void Simulate(float seconds);
    // Colliders in the world (enabled, active, with a shape).
    static int colliderCount();
};

}  // namespace engine
