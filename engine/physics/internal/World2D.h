#pragma once
// World2D: the physics module's own state behind Collider2D, Rigidbody2D and Physics2D — the
// Box2D world, the colliders and bodies in it and the contact pairs of the last step. Private
// to engine/physics: nothing outside this folder includes it.
// Thread: main thread. Ownership: one per running Engine; it ends with the Engine (the frame
// system it registers holds the token whose end drops it).
#include <box2d/box2d.h>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

struct Collider2D::Impl {
    uint64_t worldSerial = 0;  // the world the shapes below live in
    Transform* transform = nullptr;  // its object's, kept for the per-query sync
    GameObject* object = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;  // where the fixtures are
    std::vector<b2Fixture*> fixtures;
    bool listed = false;
    bool shapeDirty = true;
    bool attachDirty = true;
    bool hasMatrix = false;
    Matrix4x4 lastMatrix;
    Vector2 builtScale;
    int builtLayer = 0;  // the layer the solid contacts were filtered with
    bool warnedNoShape = false;
};

struct Rigidbody2D::Impl {
    uint64_t worldSerial = 0;
    b2Body* body = nullptr;
    bool hasMatrix = false;
    Matrix4x4 lastMatrix;
    std::optional<Vector2> moveTarget;
};

namespace physics2d {

struct PairKey {
    uint64_t a = 0, b = 0;  // instance ids, a < b
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    Ref<Collider2D> a, b;
    Collider2D* rawA = nullptr;  // for comparisons only, never dereferenced unchecked
    Collider2D* rawB = nullptr;
    Vector2 normal;  // from a towards b
    std::vector<Vector2> contacts;
    Vector2 relativeVelocity;  // b's minus a's
};

enum class NoticeKind { Enter, Stay, Exit };

struct Notice {
    NoticeKind kind;
    bool trigger;
    PairState pair;
};

class World2D : public b2ContactFilter {
public:
    World2D();
    ~World2D() override;

    // The world of the running Engine (made on first use); null when no Engine runs.
    static World2D* Get();
    // The live world with this serial, or null when it has ended.
    static World2D* WithSerial(uint64_t serial);
    uint64_t serial() const { return serial_; }

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool notify);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void MarkAttachDirty(const GameObject* go);

    void Sync();
    void Step(float dt);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    bool LayersMeet(int a, int b) const;
    void SetIgnore(int a, int b, bool ignore);

    // Colliders covering a point (exact test), filtered, in the tie order.
    std::vector<Collider2D*> CollidersAt(Vector2 p, uint32_t mask);
    bool Accepts(const Collider2D* c, uint32_t mask) const;

    b2World world;
    std::vector<Collider2D*> colliders;  // in the order they were enabled
    std::vector<Rigidbody2D*> bodies;

private:
    void Rebuild(Collider2D* c);
    void ClearShape(Collider2D* c);
    void WriteBack();
    void Gather(std::map<PairKey, PairState>& triggers, std::map<PairKey, PairState>& collisions);
    void Dispatch(std::map<PairKey, PairState>& triggers, std::map<PairKey, PairState>& collisions);
    void Send(const std::vector<Notice>& notices);

    uint64_t serial_;
    uint32_t ignore_[32] = {};
    std::map<PairKey, PairState> triggers_, collisions_;
};

// Whether a collider takes part now: enabled, on a live active object, not being destroyed.
bool Present(const Collider2D* c);
// Sorts by the tie rule: nearest the viewer (smallest z) first, then the newest.
void SortByTieRule(std::vector<Collider2D*>& list);

}  // namespace physics2d
}  // namespace engine
