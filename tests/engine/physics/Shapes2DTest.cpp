// 2D shapes as the physics world holds them: point tests against a turned box, a concave
// polygon, a polygon with a hole and a collider traced from a sprite's opaque pixels, through
// the collider itself, Physics2D::OverlapPoint and the zero-direction ray cast; and the
// convex pieces the decomposition makes (convex, at most 8 corners, the same area, the same
// inside).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/SpriteOutline.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

struct PointCase {
    Vector2 point;
    bool inside;
    const char* what;
};

void ExpectPoints(Collider2D* c, const std::vector<PointCase>& cases) {
    for (const PointCase& pc : cases) {
        SCOPED_TRACE(std::string(pc.what) + " (" + std::to_string(pc.point.x) + ", " + std::to_string(pc.point.y) + ")");
        EXPECT_EQ(c->OverlapPoint(pc.point), pc.inside);
        EXPECT_EQ(Physics2D::OverlapPoint(pc.point) == c, pc.inside);
        RaycastHit2D hit = Physics2D::Raycast(pc.point, Vector2::zero());
        EXPECT_EQ(hit.collider == c, pc.inside);
        if (pc.inside) {
            EXPECT_FLOAT_EQ(hit.distance, 0.0f);
        }
    }
}

// A 40 x 40 picture: an opaque ring (outer radius 18, inner 8) with a clear gap cut into its
// right side, so the outline is concave and the centre is a hole.
std::shared_ptr<Sprite> RingSprite() {
    Image img(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            float dx = x + 0.5f - 20, dy = y + 0.5f - 20;
            float r = std::sqrt(dx * dx + dy * dy);
            bool gap = dx > 0 && std::fabs(dy) < 3;
            if (r <= 18 && r >= 8 && !gap) img.SetPixel(x, y, {200, 40, 40, 255});
        }
    // A stray half-transparent pixel far out stays out (below the alpha threshold).
    img.SetPixel(1, 1, {0, 0, 0, 60});
    return Sprite::Create(Texture2D::Create(std::move(img)), {}, {}, 20.0f);  // 2 x 2 units
}

}  // namespace

class Shapes2DTest : public EngineTest {};

TEST_F(Shapes2DTest, TurnedBoxCoversItsOwnAreaOnly) {
    auto* go = GameObject::Create("box");
    go->transform()->SetPosition({2, 1, 0});
    go->transform()->SetEulerAngles({0, 0, 45});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({4, 1});
    const float s = std::sqrt(0.5f);
    ExpectPoints(box, {
        {{2, 1}, true, "centre"},
        {{2 + 1.9f * s, 1 + 1.9f * s}, true, "near the end of the long axis"},
        {{2 + 2.1f * s, 1 + 2.1f * s}, false, "past the end of the long axis"},
        {{2 - 0.45f * s, 1 + 0.45f * s}, true, "inside across the short axis"},
        {{2 - 0.55f * s, 1 + 0.55f * s}, false, "outside across the short axis"},
        {{3.9f, 1}, false, "inside the unturned box, outside the turned one"},
        {{-2, -2}, false, "far away"},
    });
}

TEST_F(Shapes2DTest, ConcavePolygonLeavesItsNotchOpen) {
    // A "U": 3 wide, 3 tall, with a 1-wide notch from the top down to y = 1.
    auto* go = GameObject::Create("u");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPath({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    ExpectPoints(poly, {
        {{0.5f, 2.5f}, true, "left arm"},
        {{2.5f, 2.5f}, true, "right arm"},
        {{1.5f, 0.5f}, true, "base"},
        {{1.5f, 2.0f}, false, "in the notch"},
        {{1.5f, 1.1f}, false, "just above the base"},
        {{3.2f, 1.5f}, false, "right of it"},
    });
    for (const Path2D& piece : poly->pieces()) EXPECT_LE(piece.size(), 8u);
}

TEST_F(Shapes2DTest, PolygonPathInsideAnotherIsAHole) {
    auto* go = GameObject::Create("frame");
    go->transform()->SetLocalScale({2, 1, 1});  // the shape stretches with the object
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPaths({{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}});
    ExpectPoints(poly, {
        {{0, 0}, false, "in the hole"},
        {{3, 0}, true, "in the frame, right (stretched)"},
        {{0, 1.5f}, true, "in the frame, top"},
        {{1.5f, 0}, false, "in the hole (stretched)"},
        {{4.5f, 0}, false, "beyond the stretched frame"},
    });
}

TEST_F(Shapes2DTest, SpriteOutlineColliderFollowsTheOpaquePixels) {
    auto* go = GameObject::Create("ring");
    go->transform()->SetPosition({10, 0, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = RingSprite();
    auto* poly = go->AddComponent<PolygonCollider2D>();  // traces the renderer's sprite
    ASSERT_GT(poly->pathCount(), 0);
    // 20 pixels per unit, pivot at the centre: pixel (px, py) from the top-left is at
    // x = 10 + (px - 20) / 20, y = (20 - py) / 20.
    auto at = [](float px, float py) { return Vector2{10 + (px - 20) / 20, (20 - py) / 20}; };
    ExpectPoints(poly, {
        {at(20, 7), true, "top of the ring"},
        {at(7, 20), true, "left of the ring"},
        {at(20, 33), true, "bottom of the ring"},
        {at(20, 20), false, "the hole in the middle"},
        {at(32, 20), false, "in the gap on the right"},
        {at(31, 12), true, "above the gap"},
        {at(1.5f, 1.5f), false, "the faint pixel in the corner"},
        {at(38, 38), false, "clear corner"},
    });
    for (const Path2D& piece : poly->pieces()) EXPECT_LE(piece.size(), 8u);
}

TEST_F(Shapes2DTest, SpriteOutlineFollowsARendererFlip) {
    Image img(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) img.SetPixel(x, y, {0, 0, 0, 255});  // left half opaque
    auto sprite = Sprite::Create(Texture2D::Create(std::move(img)), {}, {}, 10.0f);
    auto* go = GameObject::Create("flipped");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->flipX = true;
    auto* poly = go->AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 0}));
    EXPECT_FALSE(poly->OverlapPoint({-0.5f, 0}));
}

TEST_F(Shapes2DTest, ClearSpriteAndDegenerateShapesAddNothingAndSayWhy) {
    auto clear = Sprite::Create(Texture2D::Create(Image(8, 8)), {}, {}, 8.0f);
    auto* a = GameObject::Create("clear")->AddComponent<PolygonCollider2D>();
    EXPECT_FALSE(a->SetPathsFromSprite(*clear));
    auto* b = GameObject::Create("flat")->AddComponent<BoxCollider2D>();
    b->SetSize({0, 2});
    auto* c = GameObject::Create("line")->AddComponent<PolygonCollider2D>();
    c->SetPath({{0, 0}, {1, 1}, {2, 2}});
    auto* d = GameObject::Create("zero scale")->AddComponent<CircleCollider2D>();
    d->transform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(a->isSimulated());
    EXPECT_FALSE(b->isSimulated());
    EXPECT_FALSE(c->isSimulated());
    EXPECT_FALSE(d->isSimulated());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(log_->Contains("'flat' has no usable shape"));
    Step(3);  // stepping a world of such colliders is harmless
}

TEST_F(Shapes2DTest, ColliderSwitchedOffIsMissedAndComesBack) {
    auto* box = GameObject::Create("box")->AddComponent<BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    box->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->gameObject()->SetActive(true);
    box->transform()->SetPosition({5, 0, 0});  // a static collider follows its transform
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);
}

// ---- decomposition ------------------------------------------------------------------------

namespace {
bool Convex(const Path2D& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-4f) return false;
    }
    return true;
}
}  // namespace

TEST(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverTheSameArea) {
    struct Case {
        const char* what;
        std::vector<Path2D> paths;
    };
    Path2D star;
    for (int i = 0; i < 20; ++i) {
        float a = i * 3.14159265f * 2 / 20, r = (i % 2) ? 1.0f : 3.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Path2D circle;
    for (int i = 0; i < 40; ++i) circle.push_back({5 * std::cos(i * 0.15708f), 5 * std::sin(i * 0.15708f)});
    Path2D comb = {{0, 0}, {9, 0}, {9, 3}, {8, 3}, {8, 1}, {7, 1}, {7, 3}, {6, 3}, {6, 1}, {5, 1}, {5, 3},
                   {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    Path2D clockwiseU = {{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}};
    std::vector<Case> cases = {
        {"star", {star}},
        {"40-gon", {circle}},
        {"comb", {comb}},
        {"clockwise U", {clockwiseU}},
        {"square with two holes", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{1, 1}, {4, 1}, {4, 4}, {1, 4}},
                                   {{6, 6}, {9, 6}, {9, 9}, {6, 9}}}},
        {"island in a hole", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {8, 2}, {8, 8}, {2, 8}},
                              {{4, 4}, {6, 4}, {6, 6}, {4, 6}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pieces = PolygonDecomposition::ConvexPieces(c.paths);
        ASSERT_FALSE(pieces.empty());
        float area = 0;
        for (const Path2D& p : pieces) {
            EXPECT_GE(p.size(), 3u);
            EXPECT_LE(p.size(), 8u);
            EXPECT_TRUE(Convex(p));
            EXPECT_GT(PolygonDecomposition::SignedArea(p), 0);
            area += PolygonDecomposition::SignedArea(p);
        }
        // Even-odd area of the input.
        float expected = 0;
        for (const Path2D& p : c.paths) {
            int depth = 0;
            for (const Path2D& q : c.paths)
                if (&q != &p && PolygonDecomposition::Contains({q}, p[0])) ++depth;
            expected += (depth % 2 ? -1.0f : 1.0f) * std::fabs(PolygonDecomposition::SignedArea(p));
        }
        EXPECT_NEAR(area, expected, 1e-3f * std::max(1.0f, expected));
        // Sample points: inside a piece exactly when inside the input.
        float lo = -6, hi = 11;
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 60; ++j) {
                Vector2 p{lo + (hi - lo) * (i + 0.37f) / 60, lo + (hi - lo) * (j + 0.61f) / 60};
                bool inPiece = false;
                for (const Path2D& q : pieces) inPiece = inPiece || PolygonDecomposition::Contains({q}, p);
                ASSERT_EQ(inPiece, PolygonDecomposition::Contains(c.paths, p)) << p.x << ", " << p.y;
            }
    }
}

TEST(PolygonDecompositionTest, BadPathsGiveNoPiecesOrFewButNeverHang) {
    EXPECT_TRUE(PolygonDecomposition::ConvexPieces({}).empty());
    EXPECT_TRUE(PolygonDecomposition::ConvexPieces({{{0, 0}, {1, 0}}}).empty());
    EXPECT_TRUE(PolygonDecomposition::ConvexPieces({{{0, 0}, {1, 1}, {2, 2}, {0, 0}}}).empty());
    EXPECT_TRUE(PolygonDecomposition::ConvexPieces({{{0, 0}, {NAN, 1}, {2, 2}}}).empty());
    // A bow tie crosses itself: some pieces, each still convex and small.
    auto bow = PolygonDecomposition::ConvexPieces({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}});
    for (const Path2D& p : bow) {
        EXPECT_LE(p.size(), 8u);
        EXPECT_TRUE(Convex(p));
    }
}

TEST(SpriteOutlineTest, TracesOutlinesAndHolesOfThePixels) {
    // Two separate squares touching only at a corner, and one with a hole.
    Image img(20, 10);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) img.SetPixel(x, y, {0, 0, 0, 255});
    };
    fill(0, 0, 3, 3);
    fill(3, 3, 6, 6);
    fill(10, 0, 19, 9);
    for (int y = 3; y < 6; ++y)
        for (int x = 13; x < 16; ++x) img.SetPixel(x, y, {});
    auto paths = SpriteOutline::TracePixels(img, 0, 0, 20, 10, {.alphaThreshold = 128, .tolerancePixels = 0, .minAreaPixels = 1});
    ASSERT_EQ(paths.size(), 4u);  // two squares, the framed square's outline and its hole
    int outlines = 0, holes = 0;
    float area = 0;
    for (auto& p : paths) {
        float a = PolygonDecomposition::SignedArea(p);
        (a > 0 ? outlines : holes)++;
        area += a;
    }
    EXPECT_EQ(outlines, 3);
    EXPECT_EQ(holes, 1);
    EXPECT_FLOAT_EQ(area, 9 + 9 + 81 - 9);
}

TEST_F(Shapes2DTest, SpriteFromPartOfATextureTracesOnlyItsOwnRect) {
    // A 20 x 10 sheet: the left cell fully opaque, the right cell opaque in its top-left
    // 5 x 5 pixels only. The sprite is the right cell, pivot bottom-left, 10 pixels per unit.
    Image img(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) img.SetPixel(x, y, {0, 0, 0, 255});
    for (int y = 0; y < 5; ++y)
        for (int x = 10; x < 15; ++x) img.SetPixel(x, y, {0, 0, 0, 255});
    auto sprite = Sprite::Create(Texture2D::Create(std::move(img)), {10, 0, 10, 10}, {0, 0}, 10.0f);
    auto* poly = GameObject::Create("cell")->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(poly->SetPathsFromSprite(*sprite));
    ExpectPoints(poly, {
        {{0.25f, 0.75f}, true, "top-left quarter"},
        {{0.75f, 0.75f}, false, "top-right quarter"},
        {{0.25f, 0.25f}, false, "bottom-left quarter"},
        {{-0.5f, 0.5f}, false, "where the left cell would be"},
    });
}
