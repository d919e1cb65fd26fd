#include <gtest/gtest.h>

#include <vector>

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

// A stream's draws depend only on the seed and its name: other draws in between change nothing,
// and two streams do not follow each other.
TEST(Random, NamedStreamsIgnoreOtherDraws) {
    auto draws = [](int otherDraws) {
        Random::InitState(9);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            for (int k = 0; k < otherDraws; ++k) (void)Random::Range(0, 100);
            out.push_back(Random::RangeOf("lock", 0, 1000));
        }
        return out;
    };
    EXPECT_EQ(draws(0), draws(3));
    Random::InitState(9);
    std::vector<int> a, b;
    for (int i = 0; i < 8; ++i) a.push_back(Random::RangeOf("a", 0, 1000)), b.push_back(Random::RangeOf("b", 0, 1000));
    EXPECT_NE(a, b);
    Random::InitState(9);  // reseeded: the stream starts again
    EXPECT_EQ(Random::RangeOf("a", 0, 1000), a[0]);
}
