// Random pictures and random paths through tracing and decomposition: with no simplification
// the convex pieces cover exactly the opaque pixels (holes, diagonal touches and all), and
// random self-crossing paths still give small convex pieces without hanging.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/SpriteOutline.h"

using namespace engine;

TEST(OutlineRandomTest, ExactTraceOfRandomMasksCoversExactlyTheOpaquePixels) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int w = 6 + static_cast<int>(rng() % 14), h = 6 + static_cast<int>(rng() % 14);
        const unsigned density = 35 + rng() % 40;
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rng() % 100 < density) img.SetPixel(x, y, {0, 0, 0, 255});
        SpriteOutlineOptions o;
        o.tolerancePixels = 0;
        o.minAreaPixels = 0.5f;
        auto paths = SpriteOutline::TracePixels(img, 0, 0, w, h, o);
        auto pieces = PolygonDecomposition::ConvexPieces(paths);
        for (auto& p : pieces) ASSERT_LE(p.size(), 8u);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 c{x + 0.5f, h - 1 - y + 0.5f};  // pixel centre, y up
                bool covered = false;
                for (auto& p : pieces) covered = covered || PolygonDecomposition::Contains({p}, c);
                if (covered != (img.GetPixel(x, y).a == 255)) {
                    std::string m;
                    for (int yy = 0; yy < h; ++yy) {
                        for (int xx = 0; xx < w; ++xx) m += img.GetPixel(xx, yy).a ? '#' : '.';
                        m += "\n";
                    }
                    std::string ps;
                    for (auto& p : paths) {
                        ps += "path:";
                        for (auto v : p) ps += " (" + std::to_string((int)v.x) + "," + std::to_string((int)v.y) + ")";
                        ps += "\n";
                    }
                    FAIL() << "pixel " << x << ", " << y << " covered=" << covered << "\n" << m << ps;
                }
            }
    }
}

TEST(OutlineRandomTest, RandomPathsNeverHangAndGiveConvexPieces) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-5, 5);
    for (int round = 0; round < 300; ++round) {
        std::vector<Path2D> paths(1 + rng() % 3);
        for (auto& p : paths) {
            int n = 3 + static_cast<int>(rng() % 25);
            for (int i = 0; i < n; ++i) p.push_back({u(rng), u(rng)});
        }
        for (auto& piece : PolygonDecomposition::ConvexPieces(paths)) {
            ASSERT_GE(piece.size(), 3u);
            ASSERT_LE(piece.size(), 8u);
            for (size_t i = 0; i < piece.size(); ++i) {
                Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
                float len = (b - a).magnitude() * (c - b).magnitude();
                ASSERT_GE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-4f * std::max(len, 1.0f));
            }
        }
    }
}
