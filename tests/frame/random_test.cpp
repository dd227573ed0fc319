/*
 * Checks that a seed fixes the sequence of draws and that the draws stay in their range. The
 * generator is state shared by the whole program, so each test seeds it before drawing.
 */
#include "frame/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/platform.h"

namespace rv {
namespace {

std::vector<std::int32_t> draws(int count, std::int32_t below) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(randomBelow(below));
    return out;
}

TEST(Random, SeedReplaysTheRunFromTheEnvironment) {
    seedRandomWith(12345);
    const auto expected = draws(50, 1000);

    test::setEnvironment("RAVUVADU_SEED", "12345");
    seedRandom();
    EXPECT_EQ(draws(50, 1000), expected);

    // Not a whole number: the clock seeds instead, so the run differs.
    for (const char* bad : {"12345x", "-12345", " 12345", ""}) {
        // A rejected text must not be read in part: taking 12345 out of "12345x" would replay the
        // expected draws.
        test::setEnvironment("RAVUVADU_SEED", bad);
        seedRandom();
        EXPECT_NE(draws(50, 1000), expected) << '"' << bad << '"';
    }
    test::clearEnvironment("RAVUVADU_SEED");
}

TEST(Random, DrawsCoverExactlyZeroToNMinusOne) {
    seedRandomWith(7);
    EXPECT_EQ(randomBelow(0), 0);
    EXPECT_EQ(randomBelow(-5), 0);
    EXPECT_EQ(randomBelow(1), 0);
    std::vector<int> hits(25, 0);
    // With 25 values, each is due about 200 times in 5000 draws, and the fixed seed keeps the
    // result the same.
    for (const auto v : draws(5000, 25)) {
        ASSERT_TRUE(v >= 0 && v < 25) << v;
        ++hits[static_cast<std::size_t>(v)];
    }
    for (int i = 0; i < 25; ++i) EXPECT_GT(hits[static_cast<std::size_t>(i)], 0) << i;
    for (const auto v : draws(100, INT32_MAX)) EXPECT_GE(v, 0);
    EXPECT_FALSE(chancePercent(0));
    EXPECT_TRUE(chancePercent(100));
}

}  // namespace
}  // namespace rv
