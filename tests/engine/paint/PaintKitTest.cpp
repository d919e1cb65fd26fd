// The painting kit's pixel work: fills that stay inside their lines, strokes and stamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/paint/BrushTip.h"
#include "engine/paint/FloodFill.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/StrokePainter.h"

namespace {

using engine::BrushTip;
using engine::FloodFill;
using engine::Image;
using engine::PaintMask;
using engine::Rgba8;
using engine::StrokePainter;

constexpr Rgba8 kPaper{255, 255, 255, 255};
constexpr Rgba8 kRed{220, 40, 40, 255};

struct Point {
    float x, y;
};

float DistanceToSegment(Point p, Point a, Point b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// Line art as a drawing program would make it: each closed polygon's edges `width` pixels wide,
// anti-aliased by 4 × 4 samples per pixel.
Image LineArt(int w, int h, const std::vector<Point>& polygon, float width) {
    Image art(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int inside = 0;
            for (int s = 0; s < 16; ++s) {
                const Point p{x + (s % 4 + 0.5f) / 4, y + (s / 4 + 0.5f) / 4};
                for (std::size_t i = 0; i < polygon.size(); ++i) {
                    if (DistanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]) <= width / 2) {
                        ++inside;
                        break;
                    }
                }
            }
            if (inside) art.SetPixel(x, y, Rgba8{20, 20, 30, static_cast<std::uint8_t>(inside * 255 / 16)});
        }
    }
    return art;
}

// The signed distance of a pixel's centre from the polygon's outline: negative inside.
float SignedDistance(const std::vector<Point>& polygon, float x, float y) {
    const Point p{x, y};
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        d = std::min(d, DistanceToSegment(p, polygon[i], polygon[j]));
        const Point a = polygon[i], b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<Point> Circle(float cx, float cy, float r, int sides) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * i / sides;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

TEST(PaintFill, NeverLeaksThroughAClosedLine) {
    const struct {
        const char* name;
        std::vector<Point> shape;
    } shapes[] = {
        {"square on the pixel grid", {{10.5f, 10.5f}, {60.5f, 10.5f}, {60.5f, 60.5f}, {10.5f, 60.5f}}},
        {"thin wedge of steep and shallow diagonals", {{8, 70}, {70, 52}, {20, 6}}},
        {"45-degree diamond", {{40, 5}, {75, 40}, {40, 75}, {5, 40}}},
        {"circle", Circle(40, 40, 30, 90)},
    };
    for (const auto& shape : shapes) {
        for (const float width : {0.5f, 0.8f, 1.0f, 1.5f, 3.0f}) {
            const std::string what = std::string(shape.name) + ", lines " + std::to_string(width) + " px";
            Image canvas(80, 80, kPaper);
            const PaintMask walls = PaintMask::FromLineArt(LineArt(80, 80, shape.shape, width));
            // A seed well inside the shape.
            int sx = 0, sy = 0;
            float best = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x)
                    if (const float d = SignedDistance(shape.shape, x + 0.5f, y + 0.5f); d < best) best = d, sx = x, sy = y;
            const auto result = FloodFill::Fill(canvas, &walls, sx, sy, kRed);
            EXPECT_GT(result.filled, 0u) << what;
            int leaked = 0, missed = 0;
            for (int y = 0; y < 80; ++y) {
                for (int x = 0; x < 80; ++x) {
                    const float d = SignedDistance(shape.shape, x + 0.5f, y + 0.5f);
                    const Rgba8 c = canvas.GetPixel(x, y);
                    if (d > width / 2 + 1.5f && c != kPaper) ++leaked;
                    if (d < -(width / 2 + 1.5f) && c != kRed) ++missed;
                }
            }
            EXPECT_EQ(leaked, 0) << what;
            EXPECT_EQ(missed, 0) << what;
        }
    }
}

TEST(PaintFill, TheLinesEdgeTakesTheColourAndTheRestIsLeftAsItIs) {
    const std::vector<Point> square{{10.5f, 10.5f}, {50.5f, 10.5f}, {50.5f, 50.5f}, {10.5f, 50.5f}};
    Image canvas(64, 64, kPaper);
    const PaintMask walls = PaintMask::FromLineArt(LineArt(64, 64, square, 2.0f));
    const auto result = FloodFill::Fill(canvas, &walls, 30, 30, kRed);
    // The wall pixels that touch the region are coloured (they lie under the line art), the
    // ones outside the square are not.
    int colouredWalls = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (!walls.IsWall(x, y)) continue;
            const bool touchesRegion = (!walls.IsWall(x - 1, y) && canvas.GetPixel(x - 1, y) == kRed) ||
                                       (!walls.IsWall(x + 1, y) && canvas.GetPixel(x + 1, y) == kRed) ||
                                       (!walls.IsWall(x, y - 1) && canvas.GetPixel(x, y - 1) == kRed) ||
                                       (!walls.IsWall(x, y + 1) && canvas.GetPixel(x, y + 1) == kRed);
            EXPECT_EQ(canvas.GetPixel(x, y) == kRed, touchesRegion) << x << "," << y;
            colouredWalls += touchesRegion;
        }
    }
    EXPECT_GT(colouredWalls, 4 * 30);
    EXPECT_EQ(canvas.GetPixel(5, 5), kPaper);
    EXPECT_EQ(canvas.GetPixel(55, 30), kPaper);
    // What changed lies inside the reported rectangle.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (canvas.GetPixel(x, y) != kPaper) {
                EXPECT_TRUE(result.changed.Contains(x, y)) << x << "," << y;
            }
}

TEST(PaintFill, TapsThatDoNothing) {
    const std::vector<Point> square{{10.5f, 10.5f}, {50.5f, 10.5f}, {50.5f, 50.5f}, {10.5f, 50.5f}};
    const PaintMask walls = PaintMask::FromLineArt(LineArt(64, 64, square, 2.0f));
    Image canvas(64, 64, kPaper);
    EXPECT_EQ(FloodFill::Fill(canvas, &walls, 10, 30, kRed).filled, 0u) << "on a line";
    EXPECT_EQ(FloodFill::Fill(canvas, &walls, -1, 30, kRed).filled, 0u) << "outside the canvas";
    EXPECT_EQ(FloodFill::Fill(canvas, &walls, 30, 64, kRed).filled, 0u) << "below the canvas";
    EXPECT_EQ(FloodFill::Fill(canvas, &walls, 30, 30, kPaper).filled, 0u) << "the colour it has";
    const PaintMask other(32, 32);
    EXPECT_EQ(FloodFill::Fill(canvas, &other, 30, 30, kRed).filled, 0u) << "lines of another page";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(canvas.GetPixel(x, y), kPaper);
    Image empty;
    EXPECT_EQ(FloodFill::Fill(empty, nullptr, 0, 0, kRed).filled, 0u);
}

TEST(PaintFill, ToleranceTakesInNearColoursOnly) {
    // Left half: paper with slight noise (a soft brush's faint edge); right half: a blue stroke.
    Image canvas(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            canvas.SetPixel(x, y, x < 20 ? Rgba8{static_cast<std::uint8_t>(255 - (x * 7 + y * 3) % 16), 255, 250, 255}
                                         : Rgba8{40, 60, 200, 255});
    Image exact = canvas;
    const auto tolerant = FloodFill::Fill(canvas, nullptr, 0, 0, kRed, 24);
    EXPECT_EQ(tolerant.filled, 20u * 20u);
    EXPECT_EQ(canvas.GetPixel(39, 19), (Rgba8{40, 60, 200, 255}));
    EXPECT_LT(FloodFill::Fill(exact, nullptr, 0, 0, kRed, 0).filled, 20u * 20u);
    // A colour close to the old one, with tolerance: filled once, and the fill ends.
    Image flat(30, 30, kPaper);
    EXPECT_EQ(FloodFill::Fill(flat, nullptr, 3, 3, Rgba8{250, 250, 250, 255}, 24).filled, 900u);
}

TEST(PaintStroke, DabsFollowThePathAtTheirSpacing) {
    Image canvas(200, 60, kPaper);
    StrokePainter painter;
    const BrushTip tip = BrushTip::Round(20, 0.6f, 0.2f);  // a dab every 4 px
    painter.Begin(canvas, tip, kRed, 20, 30);
    for (int x = 25; x <= 120; x += 5) painter.LineTo(static_cast<float>(x), 30);
    EXPECT_EQ(painter.dabs(), 1 + 100 / 4);
    const auto changed = painter.End();
    EXPECT_FALSE(painter.Active());
    for (int x = 20; x <= 120; x += 10) EXPECT_EQ(canvas.GetPixel(x, 30), kRed) << x;
    EXPECT_EQ(canvas.GetPixel(150, 30), kPaper);
    EXPECT_EQ(canvas.GetPixel(60, 5), kPaper);
    EXPECT_TRUE(changed.Contains(10, 21) && changed.Contains(129, 39));
    EXPECT_FALSE(changed.Contains(131, 30));
}

TEST(PaintStroke, OneStrokeDoesNotDarkenWhereItCrossesItselfButAStrokeOverAnotherDoes) {
    const BrushTip soft = BrushTip::Round(16, 0.0f, 0.1f);
    const Rgba8 ink{0, 0, 128, 255};
    Image once(100, 40, kPaper), backAndForth(100, 40, kPaper);
    StrokePainter painter;
    painter.Begin(once, soft, ink, 10, 20);
    painter.LineTo(90, 20);
    painter.End();
    painter.Begin(backAndForth, soft, ink, 10, 20);
    for (int i = 0; i < 5; ++i) {
        painter.LineTo(90, 20);
        painter.LineTo(10, 20);
    }
    painter.LineTo(90, 20);
    painter.End();
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (once.GetPixel(x, y) != backAndForth.GetPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // A second stroke lays more paint on the soft edge.
    const Rgba8 edgeBefore = once.GetPixel(50, 14);
    EXPECT_NE(edgeBefore, kPaper);
    painter.Begin(once, soft, ink, 10, 20);
    painter.LineTo(90, 20);
    painter.End();
    EXPECT_LT(once.GetPixel(50, 14).r, edgeBefore.r);
}

TEST(PaintStroke, CrayonShowsThePapersGrainAndStampsPutDownTheirPicture) {
    Image canvas(120, 40, kPaper);
    StrokePainter painter;
    painter.Begin(canvas, BrushTip::Crayon(18), kRed, 10, 20);
    painter.LineTo(110, 20);
    painter.End();
    int full = 0, partial = 0;
    for (int y = 16; y < 24; ++y) {
        for (int x = 20; x < 100; ++x) {
            const Rgba8 c = canvas.GetPixel(x, y);
            if (c == kRed) {
                ++full;
            } else if (c.g > kRed.g) {
                ++partial;
            }
        }
    }
    EXPECT_GT(full, 80 * 8 / 3) << "mostly coloured";
    EXPECT_GT(partial, 80 * 8 / 20) << "with the grain showing";

    // A stamp: a 2 × 2 picture scaled up to the tip, its transparent quarter leaving the paper.
    Image sticker(2, 2, Rgba8{0, 160, 0, 255});
    sticker.SetPixel(1, 1, Rgba8{});
    Image page(60, 60, kPaper);
    const BrushTip stamp = BrushTip::Stamp(sticker, 40);
    painter.Begin(page, stamp, kRed, 30, 30);
    painter.End();
    EXPECT_EQ(page.GetPixel(15, 15), (Rgba8{0, 160, 0, 255}));
    EXPECT_EQ(page.GetPixel(45, 45), kPaper);
    EXPECT_EQ(page.GetPixel(55, 5), kPaper);
}

TEST(PaintStroke, StrokesOffTheCanvasOrWithBadPointsPaintNothingThere) {
    Image canvas(50, 50, kPaper);
    StrokePainter painter;
    painter.Begin(canvas, BrushTip::Round(10, 1.0f), kRed, -100, -100);
    painter.LineTo(-20, -100);
    painter.LineTo(NAN, 10);
    painter.LineTo(1e30f, 1e30f);
    EXPECT_TRUE(painter.End().Empty());
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) ASSERT_EQ(canvas.GetPixel(x, y), kPaper);
    // Changes are handed out once each.
    painter.Begin(canvas, BrushTip::Round(10, 1.0f), kRed, 25, 25);
    EXPECT_FALSE(painter.TakeChanged().Empty());
    EXPECT_TRUE(painter.TakeChanged().Empty());
    painter.End();
}

}  // namespace
