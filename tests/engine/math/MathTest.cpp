/*
 * Checks the number, rotation, color and rectangle helpers against values worked out by hand.
 * Results of chained float operations are compared with a tolerance, and single steps with
 * EXPECT_FLOAT_EQ or exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

using namespace engine;

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; other values go to the
// nearest integer, as -0.6 to -1.
TEST(Mathf, RoundToIntGoesToEvenOnHalves) {
    struct {
        float in;
        int out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}, {-0.6f, -1}};
    for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-1), 0);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);  // clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The short way round passes 0, so it is +20 and not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // Rises to 2, then comes back by the remaining 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
}

TEST(Quaternion, EulerRoundTripAndRotation) {
    Quaternion q = Quaternion::Euler(0, 0, 90);
    Vector3 r = q * Vector3(1, 0, 0);
    EXPECT_NEAR(r.x, 0, 1e-5);
    // A quarter turn about z takes the x axis to the y axis.
    EXPECT_NEAR(r.y, 1, 1e-5);
    Vector3 e = Quaternion::Euler(30, 45, 60).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    Vector3 p = m.inverse().MultiplyPoint(m.MultiplyPoint({5, -1, 2}));
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, -1, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-4);
}

TEST(Color, HexParsing) {
    auto c = Color::FromHex("#FFD23F");
    ASSERT_TRUE(c);
    // FF, D2 and 3F are 255, 210 and 63; with no alpha digits, alpha is 255.
    EXPECT_EQ(c->ToColor32(), (Color32{255, 210, 63, 255}));
    EXPECT_EQ(Color::FromHex("#11223380")->ToColor32().a, 128);
    EXPECT_FALSE(Color::FromHex("#12345"));
    EXPECT_FALSE(Color::FromHex("#GG0000"));
}

TEST(Rect, ContainsAndOverlaps) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));  // max edge excluded
    // Shares the corner from (9, 4) to (10, 5); the next one only touches the edge at x = 10.
    EXPECT_TRUE(r.Overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
}
