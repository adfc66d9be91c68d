// The random generator behind Rand.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "platform/Platform.h"

namespace {

// Reseeds before every draw, so equal arguments yield equal vectors; SeedFixesTheSequence compares
// whole draws on that basis.
std::vector<int> Draw(int seed, int count, int minValue, int maxValue) {
    SeedRnd(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Rand(minValue, maxValue));
    return values;
}

TEST(RandTest, IncludesBothEnds) {
    struct Case {
        int minValue, maxValue;
    };
    // With 2000 draws over at most 26 values, each value is all but sure to appear, so the
    // distinct count must equal maxValue - minValue + 1, e.g. 5 for -2..2.
    for (const Case c : {Case{1, 3}, Case{0, 1}, Case{-2, 2}, Case{1, 26}}) {
        std::set<int> seen;
        for (int v : Draw(7, 2000, c.minValue, c.maxValue)) {
            ASSERT_GE(v, c.minValue);
            ASSERT_LE(v, c.maxValue);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.maxValue - c.minValue + 1)
            << c.minValue << ".." << c.maxValue;
    }
}

TEST(RandTest, EdgesOfTheRange) {
    SeedRnd(1);
    EXPECT_EQ(Rand(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const int swapped = Rand(3, 1);  // ends given the wrong way round
        EXPECT_GE(swapped, 1);
        EXPECT_LE(swapped, 3);
    }
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    std::set<bool> signs;
    // The span of the full int range does not fit in int; seeing both negative and non-negative
    // results shows neither half is cut off.
    for (int v : Draw(3, 200, lo, hi)) signs.insert(v < 0);
    EXPECT_EQ(signs.size(), 2u) << "the whole Int range is reachable";
}

TEST(RandTest, SeedFixesTheSequence) {
    EXPECT_EQ(Draw(12345, 50, 1, 1000), Draw(12345, 50, 1, 1000));
    EXPECT_NE(Draw(12345, 50, 1, 1000), Draw(12346, 50, 1, 1000));
    EXPECT_EQ(Draw(-1, 20, 0, 9), Draw(-1, 20, 0, 9));
}

}  // namespace
