/*
 * Draws from the static Random generator to check its range bounds and that a seed repeats its
 * sequence. The state is global, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random/Random.h"

namespace {

TEST(Random, IntegerRangeExcludesItsMaximumAndFloatIncludesBothEnds) {
    Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // The only values allowed are 2, 3 and 4, and each must turn up.
    EXPECT_EQ(seen.size(), 3u);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    auto draw = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> v;
        for (int i = 0; i < 16; ++i) v.push_back(Random::Range(0.0f, 100.0f) + static_cast<float>(Random::Range(0, 9)));
        return v;
    };
    EXPECT_EQ(draw(9), draw(9));
    EXPECT_NE(draw(9), draw(10));
}

}  // namespace
