#include "engine/physics/internal/World2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine::physics2d {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Ends the world when the Engine it was registered with drops its systems.
struct Token {
    uint64_t serial = 0;
    ~Token();
};

struct State {
    std::unique_ptr<World2D> world;
    std::weak_ptr<Token> token;
    Engine* engine = nullptr;
    uint64_t nextSerial = 1;
};

State& S() {
    static State s;
    return s;
}

Token::~Token() {
    State& s = S();
    if (s.world && s.world->serial() == serial) {
        s.world.reset();
        s.engine = nullptr;
    }
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

struct Pose {
    Vector2 position;
    float angle = 0;  // radians
};

Pose PoseOf(Transform* t) {
    Vector3 p = t->position();
    Pose pose{{p.x, p.y}, t->eulerAngles().z * kDegToRad};
    if (!Finite(pose.position) || !std::isfinite(pose.angle)) {
        Debug::LogWarning("Physics2D: '" + t->gameObject()->name() + "' has no finite position; using the origin");
        pose = {};
    }
    return pose;
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// Box2D stops the program on shapes it cannot hold; only shapes that pass this reach it.
bool UsablePolygon(const std::vector<Vector2>& pts) {
    if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    std::vector<Vector2> unique;
    const float weld = 0.5f * b2_linearSlop;
    for (Vector2 p : pts) {
        if (!Finite(p)) return false;
        bool dup = false;
        for (Vector2 u : unique)
            if ((u - p).sqrMagnitude() < weld * weld) dup = true;
        if (!dup) unique.push_back(p);
    }
    if (unique.size() < 3) return false;
    double area = 0;
    for (size_t i = 0, j = unique.size() - 1; i < unique.size(); j = i++)
        area += static_cast<double>(unique[j].x) * unique[i].y - static_cast<double>(unique[i].x) * unique[j].y;
    return std::fabs(area) * 0.5 > 1e-5;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

float ZOf(const Collider2D* c) { return c->transform()->position().z; }

}  // namespace

bool Present(const Collider2D* c) {
    if (!c || c->IsDestroyPending() || !c->enabled()) return false;
    GameObject* go = c->gameObject();
    return go && go->activeInHierarchy() && World::Exists() && World::Get().IsLive(go);
}

void SortByTieRule(std::vector<Collider2D*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
        float za = ZOf(a), zb = ZOf(b);
        if (za != zb) return za < zb;
        return a->GetInstanceID() > b->GetInstanceID();
    });
}

World2D::World2D() : world(b2Vec2(0.0f, -9.81f)), serial_(S().nextSerial++) { world.SetContactFilter(this); }

World2D::~World2D() {
    // Components that outlive the world (none should) must not touch it any more.
    for (Collider2D* c : colliders) {
        c->impl_->fixtures.clear();
        c->impl_->ownBody = nullptr;
        c->impl_->body = nullptr;
        c->impl_->listed = false;
    }
    for (Rigidbody2D* rb : bodies) rb->impl_->body = nullptr;
}

World2D* World2D::Get() {
    State& s = S();
    Engine* engine = Engine::Get();
    if (!engine) return nullptr;
    if (s.world && s.engine == engine && !s.token.expired()) return s.world.get();
    s.world = std::make_unique<World2D>();
    s.engine = engine;
    auto token = std::make_shared<Token>();
    token->serial = s.world->serial();
    s.token = token;
    engine->AddSystem(Engine::Phase::FixedStep, [token] {
        State& st = S();
        if (st.world && st.world->serial() == token->serial) st.world->Step(Time::fixedDeltaTime);
    });
    return s.world.get();
}

World2D* World2D::WithSerial(uint64_t serial) {
    State& s = S();
    return s.world && s.world->serial() == serial ? s.world.get() : nullptr;
}

// ---- membership ----------------------------------------------------------------------------

void World2D::AddCollider(Collider2D* c) {
    auto& im = *c->impl_;
    if (im.listed) return;
    im.listed = true;
    im.worldSerial = serial_;
    im.transform = c->transform();
    im.object = c->gameObject();
    im.shapeDirty = im.attachDirty = true;
    im.hasMatrix = false;
    colliders.push_back(c);
}

void World2D::ClearShape(Collider2D* c) {
    auto& im = *c->impl_;
    for (b2Fixture* f : im.fixtures) im.body->DestroyFixture(f);
    im.fixtures.clear();
    im.body = nullptr;
}

void World2D::RemoveCollider(Collider2D* c, bool notify) {
    auto& im = *c->impl_;
    if (!im.listed) return;
    ClearShape(c);
    if (im.ownBody) world.DestroyBody(im.ownBody);
    im.ownBody = nullptr;
    im.rigidbody = nullptr;
    im.listed = false;
    std::erase(colliders, c);
    // Its pairs end now; the notices go out after the lists are consistent again.
    std::vector<std::pair<PairState, bool>> ended;
    for (auto* map : {&triggers_, &collisions_}) {
        for (auto it = map->begin(); it != map->end();) {
            if (it->second.rawA == c || it->second.rawB == c) {
                ended.emplace_back(std::move(it->second), map == &triggers_);
                it = map->erase(it);
            } else {
                ++it;
            }
        }
    }
    if (!notify || ended.empty()) return;
    // Trigger pairs first, each kind in pair order, as a step sends them.
    std::stable_sort(ended.begin(), ended.end(), [](const auto& x, const auto& y) {
        if (x.second != y.second) return x.second;
        return PairKey{x.first.rawA->GetInstanceID(), x.first.rawB->GetInstanceID()} <
               PairKey{y.first.rawA->GetInstanceID(), y.first.rawB->GetInstanceID()};
    });
    std::vector<Notice> notices;
    for (auto& [p, isTrigger] : ended) notices.push_back({NoticeKind::Exit, isTrigger, std::move(p)});
    Send(notices);
}

void World2D::AddBody(Rigidbody2D* rb) {
    auto& im = *rb->impl_;
    if (im.body) return;
    Pose pose = PoseOf(rb->transform());
    b2BodyDef def;
    def.type = rb->bodyType_ == RigidbodyType2D::Static      ? b2_staticBody
               : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_dynamicBody;
    def.position = B(pose.position);
    def.angle = pose.angle;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.linearVelocity = B(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    im.body = world.CreateBody(&def);
    im.worldSerial = serial_;
    im.hasMatrix = true;
    im.lastMatrix = rb->transform()->localToWorldMatrix();
    bodies.push_back(rb);
    MarkAttachDirty(rb->gameObject());
}

void World2D::RemoveBody(Rigidbody2D* rb) {
    auto& im = *rb->impl_;
    if (!im.body) return;
    for (Collider2D* c : colliders) {
        if (c->impl_->rigidbody != rb) continue;
        ClearShape(c);
        c->impl_->rigidbody = nullptr;
        c->impl_->attachDirty = c->impl_->shapeDirty = true;
    }
    world.DestroyBody(im.body);
    im.body = nullptr;
    im.moveTarget.reset();
    std::erase(bodies, rb);
}

void World2D::MarkAttachDirty(const GameObject* go) {
    for (Collider2D* c : colliders)
        if (c->gameObject() == go) c->impl_->attachDirty = true;
}

// ---- shapes and poses ----------------------------------------------------------------------

void World2D::Rebuild(Collider2D* c) {
    auto& im = *c->impl_;
    ClearShape(c);
    im.shapeDirty = false;
    Transform* t = c->transform();
    Vector3 ls = t->lossyScale();
    im.builtScale = {ls.x, ls.y};
    im.builtLayer = c->layer();
    b2Body* target = nullptr;
    if (im.rigidbody && im.rigidbody->impl_->body) {
        if (im.ownBody) world.DestroyBody(im.ownBody);
        im.ownBody = nullptr;
        target = im.rigidbody->impl_->body;
    } else {
        if (!im.ownBody) {
            Pose pose = PoseOf(t);
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = B(pose.position);
            def.angle = pose.angle;
            im.ownBody = world.CreateBody(&def);
        }
        target = im.ownBody;
    }
    std::vector<ShapePiece2D> pieces;
    c->BuildShape(im.builtScale, pieces);
    im.body = target;
    for (const ShapePiece2D& piece : pieces) {
        b2FixtureDef def;
        def.density = std::max(c->density_, 0.0f);
        def.friction = std::max(c->friction_, 0.0f);
        def.restitution = std::clamp(c->bounciness_, 0.0f, 1.0f);
        def.isSensor = c->isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        b2CircleShape circle;
        b2PolygonShape poly;
        if (piece.kind == ShapePiece2D::Kind::Circle) {
            if (!Finite(piece.center) || !std::isfinite(piece.radius) || piece.radius < 1e-4f) continue;
            circle.m_p = B(piece.center);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            if (!UsablePolygon(piece.points)) continue;
            b2Vec2 pts[b2_maxPolygonVertices];
            for (size_t i = 0; i < piece.points.size(); ++i) pts[i] = B(piece.points[i]);
            poly.Set(pts, static_cast<int32>(piece.points.size()));
            def.shape = &poly;
        }
        im.fixtures.push_back(target->CreateFixture(&def));
    }
    if (im.fixtures.empty()) {
        im.body = nullptr;
        if (!im.warnedNoShape)
            Debug::LogWarning("Physics2D: the collider on '" + c->gameObject()->name() +
                              "' has no usable shape (zero size or scale, or no outline); it is left out");
        im.warnedNoShape = true;
    } else {
        im.warnedNoShape = false;
    }
}

void World2D::Sync() {
    for (Rigidbody2D* rb : bodies) {
        auto& im = *rb->impl_;
        const Matrix4x4& m = rb->transform()->localToWorldMatrix();
        if (im.hasMatrix && SameMatrix(m, im.lastMatrix)) continue;
        Pose pose = PoseOf(rb->transform());
        im.body->SetTransform(B(pose.position), pose.angle);
        im.body->SetAwake(true);
        im.lastMatrix = m;
        im.hasMatrix = true;
    }
    for (Collider2D* c : colliders) {
        auto& im = *c->impl_;
        if (im.attachDirty) {
            im.attachDirty = false;
            Rigidbody2D* rb = c->gameObject()->GetComponent<Rigidbody2D>();
            if (rb && !rb->impl_->body) rb = nullptr;
            if (rb != im.rigidbody || (!rb && !im.ownBody)) im.shapeDirty = true;
            im.rigidbody = rb;
        }
        Transform* t = im.transform;
        const Matrix4x4& m = t->localToWorldMatrix();
        if (!im.hasMatrix || !SameMatrix(m, im.lastMatrix)) {
            Vector3 ls = t->lossyScale();
            if (ls.x != im.builtScale.x || ls.y != im.builtScale.y) im.shapeDirty = true;
            if (!im.rigidbody && im.ownBody) {
                Pose pose = PoseOf(t);
                im.ownBody->SetTransform(B(pose.position), pose.angle);
            }
            im.lastMatrix = m;
            im.hasMatrix = true;
        }
        if (im.shapeDirty) {
            Rebuild(c);
        } else if (const int layer = im.object->layer(); layer != im.builtLayer) {
            for (b2Fixture* f : im.fixtures) f->Refilter();  // contacts follow the new layer
            im.builtLayer = layer;
        }
    }
}

void World2D::WriteBack() {
    for (Rigidbody2D* rb : bodies) {
        auto& im = *rb->impl_;
        if (im.body->GetType() == b2_staticBody || !im.body->IsAwake()) continue;
        Transform* t = rb->transform();
        b2Vec2 p = im.body->GetPosition();
        Vector3 cur = t->position();
        Vector3 euler = t->eulerAngles();
        float deg = im.body->GetAngle() / kDegToRad;
        if (cur.x != p.x || cur.y != p.y) t->SetPosition({p.x, p.y, cur.z});
        if (!rb->freezeRotation_ || im.body->GetAngularVelocity() != 0) {
            float d = std::remainder(deg - euler.z, 360.0f);
            if (std::fabs(d) > 1e-4f) t->SetEulerAngles({euler.x, euler.y, deg});
        }
        im.lastMatrix = t->localToWorldMatrix();
        im.hasMatrix = true;
    }
}

// ---- filtering -----------------------------------------------------------------------------

bool World2D::LayersMeet(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return ((ignore_[a] >> b) & 1u) == 0;
}

void World2D::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogWarning("Physics2D.IgnoreLayerCollision: layers run 0..31; ignored");
        return;
    }
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    // Contacts made before the change follow it from the next step.
    for (Collider2D* c : colliders)
        for (b2Fixture* f : c->impl_->fixtures) f->Refilter();
}

bool World2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return LayersMeet(ca->layer(), cb->layer());
}

bool World2D::Accepts(const Collider2D* c, uint32_t mask) const {
    if (!c) return false;
    int layer = c->layer();
    if (layer < 0 || layer >= 32 || !((mask >> layer) & 1u)) return false;
    if (c->isTrigger() && !Physics2D::queriesHitTriggers) return false;
    return Present(c);
}

std::vector<Collider2D*> World2D::CollidersAt(Vector2 p, uint32_t mask) {
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (std::find(found.begin(), found.end(), c) == found.end() && f->TestPoint(point)) found.push_back(c);
            return true;
        }
    } q;
    q.point = B(p);
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    world.QueryAABB(&q, box);
    std::erase_if(q.found, [&](Collider2D* c) { return !Accepts(c, mask); });
    SortByTieRule(q.found);
    return q.found;
}

// ---- the step ------------------------------------------------------------------------------

void World2D::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    Sync();
    std::vector<std::pair<Rigidbody2D*, b2Vec2>> restore;
    for (Rigidbody2D* rb : bodies) {
        auto& im = *rb->impl_;
        if (!im.moveTarget || im.body->GetType() == b2_staticBody) continue;
        b2Vec2 v = im.body->GetLinearVelocity();
        b2Vec2 d = B(*im.moveTarget) - im.body->GetPosition();
        if (d.Length() > 0.9f * b2_maxTranslation) {
            // Further than one step may carry a body: jump there.
            im.body->SetTransform(B(*im.moveTarget), im.body->GetAngle());
        } else {
            im.body->SetLinearVelocity({d.x / dt, d.y / dt});
            restore.emplace_back(rb, v);
        }
        im.body->SetAwake(true);
        im.moveTarget.reset();
    }
    world.Step(dt, 8, 3);
    for (auto& [rb, v] : restore)
        if (rb->impl_->body) rb->impl_->body->SetLinearVelocity(v);
    WriteBack();
    std::map<PairKey, PairState> triggers, collisions;
    Gather(triggers, collisions);
    Dispatch(triggers, collisions);
}

void World2D::Gather(std::map<PairKey, PairState>& triggers, std::map<PairKey, PairState>& collisions) {
    auto makePair = [](Collider2D* x, Collider2D* y) {
        if (x->GetInstanceID() > y->GetInstanceID()) std::swap(x, y);
        PairState p;
        p.a = x;
        p.b = y;
        p.rawA = x;
        p.rawB = y;
        return std::make_pair(PairKey{x->GetInstanceID(), y->GetInstanceID()}, p);
    };
    // Solid contacts from the physics world.
    for (b2Contact* ct = world.GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching() || ct->GetFixtureA()->IsSensor() || ct->GetFixtureB()->IsSensor()) continue;
        Collider2D* ca = ColliderOf(ct->GetFixtureA());
        Collider2D* cb = ColliderOf(ct->GetFixtureB());
        if (!ca || !cb || ca == cb || !Present(ca) || !Present(cb)) continue;
        auto [key, fresh] = makePair(ca, cb);
        auto [it, added] = collisions.emplace(key, std::move(fresh));
        PairState& p = it->second;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        const bool flipped = p.rawA != ca;  // manifold normals run from fixture A to B
        if (added) {
            Vector2 n = V(wm.normal);
            p.normal = flipped ? -n : n;
            b2Body* ba = p.rawA->impl_->body;
            b2Body* bb = p.rawB->impl_->body;
            if (ba && bb) p.relativeVelocity = V(bb->GetLinearVelocity()) - V(ba->GetLinearVelocity());
        }
        int count = ct->GetManifold()->pointCount;
        for (int i = 0; i < count && p.contacts.size() < 2; ++i) p.contacts.push_back(V(wm.points[i]));
    }
    // Trigger overlaps: our own test, so kinematic and static partners count too.
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };
    for (Collider2D* t : colliders) {
        if (!t->isTrigger_ || !Present(t)) continue;
        auto& ti = *t->impl_;
        for (b2Fixture* tf : ti.fixtures) {
            Query q;
            world.QueryAABB(&q, tf->GetAABB(0));
            for (b2Fixture* of : q.found) {
                Collider2D* o = ColliderOf(of);
                if (!o || o == t || of->GetBody() == ti.body || !Present(o)) continue;
                if (!ti.rigidbody && !o->impl_->rigidbody) continue;
                if (!LayersMeet(t->layer(), o->layer())) continue;
                auto [key, fresh] = makePair(t, o);
                if (triggers.count(key)) continue;
                if (b2TestOverlap(tf->GetShape(), 0, of->GetShape(), 0, ti.body->GetTransform(),
                                  of->GetBody()->GetTransform()))
                    triggers.emplace(key, std::move(fresh));
            }
        }
    }
}

namespace {

using Kind = NoticeKind;

void Deliver(Collider2D* self, Collider2D* other, Kind kind, bool trigger, const PairState& pair) {
    Ref<Collider2D> selfRef(self), otherRef(other);
    GameObject* go = self->gameObject();
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        if (!selfRef || !otherRef) return;
        if (!World::Get().IsLive(go) || !go->activeInHierarchy()) return;
        Component* c = ref.get();
        if (!c || c->IsDestroyPending() || !c->IsEnabledForCalls()) continue;
        auto* r = dynamic_cast<ContactReceiver2D*>(c);
        if (!r) continue;
        if (trigger) {
            if (kind == Kind::Enter) r->OnTriggerEnter2D(other);
            if (kind == Kind::Stay) r->OnTriggerStay2D(other);
            if (kind == Kind::Exit) r->OnTriggerExit2D(other);
            continue;
        }
        const bool isA = pair.rawA == self;
        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.normal = isA ? pair.normal : -pair.normal;
        col.contacts = pair.contacts;
        col.relativeVelocity = isA ? pair.relativeVelocity : -pair.relativeVelocity;
        if (kind == Kind::Enter) r->OnCollisionEnter2D(col);
        if (kind == Kind::Stay) r->OnCollisionStay2D(col);
        if (kind == Kind::Exit) r->OnCollisionExit2D(col);
    }
}

}  // namespace

void World2D::Dispatch(std::map<PairKey, PairState>& triggers, std::map<PairKey, PairState>& collisions) {
    std::vector<Notice> notices;
    auto diff = [&](std::map<PairKey, PairState>& before, std::map<PairKey, PairState>& now, bool trigger) {
        auto b = before.begin();
        auto n = now.begin();
        while (b != before.end() || n != now.end()) {
            if (n == now.end() || (b != before.end() && b->first < n->first)) {
                notices.push_back({Kind::Exit, trigger, b->second});
                ++b;
            } else if (b == before.end() || n->first < b->first) {
                notices.push_back({Kind::Enter, trigger, n->second});
                ++n;
            } else {
                notices.push_back({Kind::Stay, trigger, n->second});
                ++b;
                ++n;
            }
        }
        before = std::move(now);
    };
    diff(triggers_, triggers, true);
    diff(collisions_, collisions, false);
    Send(notices);
}

void World2D::Send(const std::vector<Notice>& notices) {
    for (const Notice& n : notices) {
        // Each side only while both colliders still exist.
        Collider2D* a = n.pair.a.get();
        Collider2D* b = n.pair.b.get();
        if (!a || !b) continue;
        Deliver(a, b, n.kind, n.trigger, n.pair);
        a = n.pair.a.get();
        b = n.pair.b.get();
        if (!a || !b) continue;
        Deliver(b, a, n.kind, n.trigger, n.pair);
    }
}

}  // namespace engine::physics2d
