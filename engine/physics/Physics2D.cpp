#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/internal/World2D.h"

namespace engine {

using physics2d::World2D;

bool Physics2D::queriesHitTriggers = true;
bool Physics2D::autoSyncTransforms = true;

namespace {

// Rays longer than this are cut here (the physics world's numbers stay sane).
constexpr float kMaxRayLength = 1e6f;

World2D* QueryWorld() {
    World2D* w = World2D::Get();
    if (w && Physics2D::autoSyncTransforms) w->Sync();
    return w;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, uint32_t mask, bool all) {
    std::vector<RaycastHit2D> hits;
    World2D* w = QueryWorld();
    if (!w) return hits;
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Debug::LogWarning("Physics2D.Raycast: a point, direction or distance that is not a number; no hit");
        return hits;
    }
    const bool pointTest = direction.sqrMagnitude() < 1e-12f || distance <= 0;
    Vector2 dir = pointTest ? Vector2{} : direction.normalized();
    // Whatever covers the start is hit at once.
    for (Collider2D* c : w->CollidersAt(origin, mask)) {
        hits.push_back({c, origin, -dir, 0, 0});
        if (!all) return hits;
    }
    if (pointTest) return hits;
    const float length = std::min(distance, kMaxRayLength);
    struct Callback : b2RayCastCallback {
        World2D* w;
        uint32_t mask;
        bool all;
        float length;
        std::vector<RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (!w->Accepts(c, mask)) return -1;  // look past it
            auto it = std::find_if(hits->begin(), hits->end(), [c](const RaycastHit2D& h) { return h.collider == c; });
            RaycastHit2D hit{c, {p.x, p.y}, {n.x, n.y}, fraction * length, fraction};
            if (it == hits->end())
                hits->push_back(hit);
            else if (fraction < it->fraction)
                *it = hit;
            // For the nearest only, ignore anything further, but keep exact ties for the tie rule.
            return all ? 1.0f : std::min(1.0f, fraction + 1e-6f);
        }
    } cb;
    cb.w = w;
    cb.mask = mask;
    cb.all = all;
    cb.length = length;
    std::vector<RaycastHit2D> along;
    cb.hits = &along;
    w->world.RayCast(&cb, {origin.x, origin.y}, {origin.x + dir.x * length, origin.y + dir.y * length});
    // Those already hit at the start keep distance 0.
    std::erase_if(along, [&](const RaycastHit2D& h) {
        return std::any_of(hits.begin(), hits.end(), [&](const RaycastHit2D& s) { return s.collider == h.collider; });
    });
    std::vector<Collider2D*> order;
    for (auto& h : along) order.push_back(h.collider);
    physics2d::SortByTieRule(order);
    auto rank = [&](const Collider2D* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    std::sort(along.begin(), along.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (std::fabs(a.distance - b.distance) > 1e-5f) return a.distance < b.distance;
        return rank(a.collider) < rank(b.collider);
    });
    if (!all && !along.empty()) along.resize(1);
    hits.insert(hits.end(), along.begin(), along.end());
    return hits;
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    auto hits = Cast(origin, direction, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    return Cast(origin, direction, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    World2D* w = QueryWorld();
    if (!w || !Finite(point)) return {};
    return w->CollidersAt(point, layerMask);
}

Vector2 Physics2D::gravity() {
    World2D* w = World2D::Get();
    if (!w) return {0, -9.81f};
    b2Vec2 g = w->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 g) {
    if (!Finite(g)) return;
    if (World2D* w = World2D::Get()) w->world.SetGravity({g.x, g.y});
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (World2D* w = World2D::Get()) w->SetIgnore(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    World2D* w = World2D::Get();
    return w && !w->LayersMeet(a, b);
}

void Physics2D::SyncTransforms() {
    if (World2D* w = World2D::Get()) w->Sync();
}

void Physics2D::Simulate(float seconds) {
    if (World2D* w = World2D::Get()) w->Step(seconds);
}

int Physics2D::colliderCount() {
    World2D* w = QueryWorld();
    if (!w) return 0;
    int n = 0;
    for (Collider2D* c : w->colliders)
        if (!c->impl_->fixtures.empty()) ++n;
    return n;
}

}  // namespace engine
