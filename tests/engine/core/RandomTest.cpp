/*
 * Checks the bounds of random ranges for integers and floats, and that equal seeds give equal
 * draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, RangesAndSeeding) {
    Random::InitState(42);
    bool sawMin = false;
    // With three possible integers, 2000 draws make a run without a single 3 practically
    // impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);  // maximum excluded for integers
        sawMin |= v == 3;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
