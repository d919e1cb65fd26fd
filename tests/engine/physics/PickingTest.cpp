// 3D picking and the cameras it goes through: ray casts against boxes and spheres (nearest
// first, masks, maximum distance), and orthographic and perspective cameras whose screen/world
// mappings and rays agree, at two screen sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace

class PickingTest : public EngineTest {
protected:
    BoxCollider* Box(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
};

TEST_F(PickingTest, RayAgainstOverlappingBoxes) {
    // Three boxes overlapping along z, seen from z = -10 looking along +z.
    Box("near", {0, 0, 0}, {2, 2, 2});           // front face at z = -1
    Box("middle", {0.5f, 0, 1}, {2, 2, 2}, 3);   // front face at z = 0
    Box("far", {0, 0, 3}, {4, 4, 1}, 4);         // front face at z = 2.5
    Box("aside", {10, 0, -5}, {1, 1, 1});        // never on the ray
    const Ray ray({0, 0, -10}, {0, 0, 1});
    struct Case {
        const char* what;
        float maxDistance;
        uint32_t mask;
        const char* hit;  // null: no hit
        float distance;
    };
    const uint32_t all = Physics::kAllLayers;
    for (const Case& c : {
             Case{"nearest of three", Physics::kInfinity, all, "near", 9},
             Case{"mask leaves out the nearest", Physics::kInfinity, (1u << 3) | (1u << 4), "middle", 10},
             Case{"mask with the far one only", Physics::kInfinity, 1u << 4, "far", 12.5f},
             Case{"mask with nothing on the ray", Physics::kInfinity, 1u << 7, nullptr, 0},
             Case{"max distance just short", 8.99f, all, nullptr, 0},
             Case{"max distance just reaching", 9.01f, all, "near", 9},
             Case{"max distance cuts the far one", 12.0f, 1u << 4, nullptr, 0},
         }) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(ray, hit, c.maxDistance, c.mask);
        ASSERT_EQ(got, c.hit != nullptr);
        if (!c.hit) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.point, {0, 0, -10 + c.distance}, 1e-4f, "point");
        ExpectNear(hit.normal, {0, 0, -1}, 1e-4f, "normal");
    }
    auto all3 = Physics::RaycastAll(ray);
    ASSERT_EQ(all3.size(), 3u);
    EXPECT_EQ(all3[0].gameObject()->name(), "near");
    EXPECT_EQ(all3[1].gameObject()->name(), "middle");
    EXPECT_EQ(all3[2].gameObject()->name(), "far");
}

TEST_F(PickingTest, TurnedScaledBoxesSpheresAndSwitchedOffOnes) {
    // A box turned 45 degrees about y: the ray along +z meets an edge-on corner.
    auto* turned = Box("turned", {0, 0, 5}, {2, 2, 2});
    turned->transform()->SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-4f);
    // Stretched: scale 3 on x widens it.
    auto* wide = Box("wide", {0, 10, 5}, {1, 1, 1});
    wide->transform()->SetLocalScale({3, 1, 1});
    EXPECT_TRUE(Physics::Raycast(Ray({1.4f, 10, 0}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(Ray({1.6f, 10, 0}, {0, 0, 1}), hit));
    // A sphere; its normal points back at the ray.
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, -10, 5});
    ball->AddComponent<SphereCollider>()->radius = 1;
    ASSERT_TRUE(Physics::Raycast(Ray({0, -10, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject(), ball);
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-4f, "sphere normal");
    // Starting inside hits at once.
    ASSERT_TRUE(Physics::Raycast(Ray({0, -10, 5}, {1, 0, 0}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 0);
    // Switched off or deactivated: missed.
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Ray({0, -10, 0}, {0, 0, 1}), hit));
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    ball->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Ray({0, -10, 0}, {0, 0, 1}), hit));
    // A ray that is no ray: no hit, said so.
    EXPECT_FALSE(Physics::Raycast(Ray({NAN, 0, 0}, {0, 0, 1}), hit));
    EXPECT_TRUE(log_->Contains("Physics.Raycast"));
}

// ---- cameras ------------------------------------------------------------------------------

class CameraMappingTest : public EngineTest {
protected:
    Camera* MakeCamera(bool orthographic) {
        auto* go = GameObject::Create("cam");
        go->transform()->SetPosition({1, 2, -10});
        go->transform()->SetEulerAngles({0, 0, 10});  // a little turned
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = orthographic;
        cam->orthographicSize = 3;
        cam->fieldOfView = 50;
        return cam;
    }
};

TEST_F(CameraMappingTest, ScreenAndWorldRoundTripsAndRaysAgree) {
    struct Res {
        int w, h;
    };
    for (bool ortho : {true, false})
        for (Res res : {Res{1920, 1080}, Res{800, 600}}) {
            SCOPED_TRACE(std::string(ortho ? "orthographic " : "perspective ") + std::to_string(res.w) + "x" +
                         std::to_string(res.h));
            Screen::SetSize(res.w, res.h);
            Camera* cam = MakeCamera(ortho);
            const float W = static_cast<float>(res.w), H = static_cast<float>(res.h);
            for (Vector3 s : {Vector3{0, 0, 5}, Vector3{W / 2, H / 2, 10}, Vector3{W - 1, H - 1, 2},
                              Vector3{W * 0.25f, H * 0.8f, 30}}) {
                Vector3 world = cam->ScreenToWorldPoint(s);
                ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z), "screen→world→screen");
                // The camera's ray through the pixel passes that world point.
                Ray ray = cam->ScreenPointToRay(s);
                Vector3 toPoint = world - ray.origin;
                float along = Vector3::Dot(toPoint, ray.direction);
                ExpectNear(ray.GetPoint(along), world, 1e-3f * std::max(1.0f, s.z), "on the ray");
                // And the ray starts on the near plane at that pixel.
                Vector3 o = cam->WorldToScreenPoint(ray.origin);
                ExpectNear(o, {s.x, s.y, cam->nearClipPlane}, 2e-3f, "ray origin");
            }
            for (Vector3 w : {Vector3{1, 2, 0}, Vector3{3, -1, 4}, Vector3{-2, 4, 20}}) {
                Vector3 s = cam->WorldToScreenPoint(w);
                ExpectNear(cam->ScreenToWorldPoint(s), w, 1e-3f * std::max(1.0f, s.z), "world→screen→world");
            }
            // The view's size: orthographic shows 2 × size units over the height at any depth;
            // perspective shows 2 × depth × tan(fov/2).
            Vector3 bottom = cam->ScreenToWorldPoint({W / 2, 0, 10}), top = cam->ScreenToWorldPoint({W / 2, H, 10});
            float height = (top - bottom).magnitude();
            EXPECT_NEAR(height, ortho ? 6.0f : 20 * std::tan(25 * 3.14159265f / 180), 1e-3f);
            Object::DestroyImmediate(cam->gameObject());
        }
}

TEST_F(CameraMappingTest, PickingThroughAScreenPointFindsWhatIsDrawnThere) {
    struct Res {
        int w, h;
    };
    for (bool ortho : {true, false})
        for (Res res : {Res{1920, 1080}, Res{640, 480}}) {
            SCOPED_TRACE(std::string(ortho ? "orthographic " : "perspective ") + std::to_string(res.w) + "x" +
                         std::to_string(res.h));
            Screen::SetSize(res.w, res.h);
            Camera* cam = MakeCamera(ortho);
            // A small box at the world point under pixel (w/5, h/3), 12 units in front.
            Vector2 pixel{res.w / 5.0f, res.h / 3.0f};
            Vector3 where = cam->ScreenToWorldPoint({pixel.x, pixel.y, 12});
            auto* go = GameObject::Create("target");
            go->transform()->SetPosition(where);
            go->transform()->SetRotation(cam->transform()->rotation());
            go->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(*cam, pixel, hit));
            EXPECT_EQ(hit.gameObject(), go);
            // The hit point shows at the same pixel.
            Vector3 back = cam->WorldToScreenPoint(hit.point);
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
            // A few pixels off misses the little box; a short max distance misses too.
            EXPECT_FALSE(Physics::Raycast(*cam, {pixel.x + 40, pixel.y}, hit));
            EXPECT_FALSE(Physics::Raycast(*cam, pixel, hit, 5.0f));
            Object::DestroyImmediate(go);
            Object::DestroyImmediate(cam->gameObject());
        }
}
