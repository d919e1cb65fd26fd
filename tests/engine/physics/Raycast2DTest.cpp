// 2D ray casts: the nearest of overlapping colliders, masks, the maximum distance, rays that
// start inside, the tie rule for stacked colliders, triggers left out on request, and bodies
// joined after their colliders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

class Raycast2DTest : public EngineTest {
protected:
    BoxCollider2D* Box(const char* name, Vector2 pos, Vector2 size, int layer = 0, float z = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({pos.x, pos.y, z});
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
};

TEST_F(Raycast2DTest, NearestMaskAndDistance) {
    Box("a", {5, 0}, {2, 2});            // left face at x = 4
    Box("b", {6, 0}, {2, 2}, 3);         // overlaps a; left face at x = 5
    Box("c", {10, 0}, {1, 4}, 4);        // left face at x = 9.5
    struct Case {
        const char* what;
        Vector2 origin, direction;
        float distance;
        uint32_t mask;
        const char* hit;
        float at;
    };
    const uint32_t all = Physics2D::kAllLayers;
    for (const Case& c : {
             Case{"nearest", {0, 0}, {1, 0}, Physics2D::kInfinity, all, "a", 4},
             Case{"direction need not be unit", {0, 0}, {7, 0}, Physics2D::kInfinity, all, "a", 4},
             Case{"mask leaves a out", {0, 0}, {1, 0}, Physics2D::kInfinity, (1u << 3) | (1u << 4), "b", 5},
             Case{"mask with c only", {0, 0}, {1, 0}, Physics2D::kInfinity, 1u << 4, "c", 9.5f},
             Case{"distance just short", {0, 0}, {1, 0}, 3.99f, all, nullptr, 0},
             Case{"distance cuts c", {0, 0}, {1, 0}, 9.0f, 1u << 4, nullptr, 0},
             Case{"pointing away", {0, 0}, {-1, 0}, Physics2D::kInfinity, all, nullptr, 0},
             Case{"starting inside a", {4.5f, 0}, {1, 0}, Physics2D::kInfinity, 1u << 0, "a", 0},
             Case{"zero direction inside b only", {6.8f, 0}, {0, 0}, 0, all, "b", 0},
             Case{"zero direction outside everything", {8, 0}, {0, 0}, 0, all, nullptr, 0},
         }) {
        SCOPED_TRACE(c.what);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        ASSERT_EQ(static_cast<bool>(hit), c.hit != nullptr);
        if (!c.hit) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.at, 1e-4f);
    }
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "a");
    EXPECT_EQ(hits[1].gameObject()->name(), "b");
    EXPECT_EQ(hits[2].gameObject()->name(), "c");
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
}

TEST_F(Raycast2DTest, StackedCollidersGoToTheNearestViewerThenTheNewest) {
    auto* low = Box("low", {0, 0}, {2, 2});
    auto* high = Box("high", {0, 0}, {2, 2});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), high);  // made last
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, high);
    low->transform()->SetPosition({0, 0, -1});  // nearer a camera looking along +z
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), low);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, low);
    auto both = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1], high);
}

TEST_F(Raycast2DTest, TriggersCanBeLeftOutOfQueries) {
    auto* zone = Box("zone", {0, 0}, {2, 2});
    zone->SetTrigger(true);
    auto* wall = Box("wall", {3, 0}, {1, 2});
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, zone);
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, wall);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    Physics2D::queriesHitTriggers = true;
}

TEST_F(Raycast2DTest, BodyAddedAfterItsColliderCarriesIt) {
    auto* go = GameObject::Create("late body");
    go->AddComponent<CircleCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({10, 0});
    for (int i = 0; i < 10; ++i) {
        eng().SetNextDeltaTime(0.02);
        Step();
    }
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), go->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_GT(rb->mass(), 0.0f);
    // Taking the body away leaves a static collider where the object is.
    Object::DestroyImmediate(rb);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), go->GetComponent<Collider2D>());
    EXPECT_EQ(go->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

TEST_F(Raycast2DTest, KinematicMovePositionArrivesInOneStep) {
    auto* go = GameObject::Create("slider");
    go->AddComponent<BoxCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->MovePosition({1.5f, 1});
    eng().SetNextDeltaTime(0.02);
    Step();
    EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 1, 1e-4f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 1e-4f);  // its own velocity is left as it was
    // A short move goes by velocity within the step; a long one jumps. Both arrive.
    for (Vector2 target : {Vector2{4, 1}, Vector2{40, -3}}) {
        rb->MovePosition(target);
        eng().SetNextDeltaTime(0.02);
        Step();
        EXPECT_NEAR(go->transform()->position().x, target.x, 1e-4f);
        EXPECT_NEAR(go->transform()->position().y, target.y, 1e-4f);
    }
}
