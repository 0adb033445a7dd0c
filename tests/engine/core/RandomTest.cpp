/*
 * Checks that a seed fixes the whole sequence of random draws, that the global stream belongs to
 * the current runtime, and that draws keep to their bounds and spread evenly. Most tests use a
 * local Rng; those that call the static Random create a TestRuntime first to hold its stream. The
 * statistical tests use fixed seeds, so a given build gives the same counts on each run.
 */
#include "engine/core/Random.h"

#include "engine/testing/TestRuntime.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

// Interleaves four kinds of draw, so a difference in how one of them consumes the stream shifts
// what follows. Integers below 1000 convert to float exactly, so results can be compared with ==.
std::vector<float> Draws(Rng& rng, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(rng.Value());
        values.push_back(rng.Range(-3.0f, 5.0f));
        values.push_back(static_cast<float>(rng.Range(0, 1000)));
        values.push_back(rng.InsideUnitCircle().x);
    }
    return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Rng a(1234);
    Rng b(1234);
    EXPECT_EQ(Draws(a, 100), Draws(b, 100));

    Rng c(1235);
    // A fresh generator is needed here, because a and b have already moved 100 rounds into their
    // sequences.
    Rng d(1234);
    EXPECT_NE(Draws(c, 100), Draws(d, 100));
}

TEST(RandomTest, InitStateRestartsTheSequence) {
    Rng rng(99);
    auto first = Draws(rng, 50);
    rng.InitState(99);
    EXPECT_EQ(Draws(rng, 50), first);
}

TEST(RandomTest, TheGlobalStreamFollowsInitState) {
    testing::TestRuntime rt;
    Random::InitState(2024);
    std::vector<float> global;
    // Must make the same calls in the same order as Draws, or the two lists differ even when the
    // streams agree.
    for (int i = 0; i < 50; ++i) {
        global.push_back(Random::Value());
        global.push_back(Random::Range(-3.0f, 5.0f));
        global.push_back(static_cast<float>(Random::Range(0, 1000)));
        global.push_back(Random::InsideUnitCircle().x);
    }
    Rng own(2024);
    EXPECT_EQ(global, Draws(own, 50));
}

TEST(RandomTest, EachRuntimeDrawsFromItsOwnStream) {
    testing::TestRuntime outer;
    Random::InitState(7);
    Random::Value();
    {
        testing::TestRuntime inner;  // current while it lives
        Random::InitState(99);
        for (int i = 0; i < 10; ++i) Random::Value();
    }
    // Replays the outer stream alone: seed 7 and one draw. The next value must match, as if the
    // ten draws and the new seed in the inner runtime had not happened.
    Rng expected(7);
    expected.Value();
    EXPECT_EQ(Random::Value(), expected.Value()) << "the inner runtime's draws left this one alone";
}

TEST(RandomTest, TheSequenceForASeedIsFixedAcrossBuilds) {
    // Replays and saved runs depend on these never changing.
    Rng rng(42);
    // Pins the raw output for seed 42. A change to the seeding or the generator shows up here even
    // if it still behaves well statistically.
    EXPECT_EQ(rng.NextUInt(), 1776835114u);
    EXPECT_EQ(rng.NextUInt(), 4165204688u);
    EXPECT_EQ(rng.NextUInt(), 17111135u);
}

struct IntRange {
    int min;
    int max;
    // GoogleTest finds this function by argument lookup and prints a failing parameter as, say,
    // -5..5 instead of raw bytes.
    friend void PrintTo(const IntRange& r, std::ostream* os) { *os << r.min << ".." << r.max; }
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, StaysInsideWithMaxExcluded) {
    const auto [min, max] = GetParam();
    Rng rng(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int value = rng.Range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LT(value, max);
        seen.insert(value);
    }
    // Widened first because INT_MAX - INT_MIN does not fit in an int. Only ranges of up to 16
    // values must come up completely; at 16, as in 10 to 26, each value gets about 1250 of the
    // 20000 draws.
    if (static_cast<long long>(max) - min <= 16) {
        EXPECT_EQ(seen.size(), static_cast<size_t>(max - min)) << "every value comes up";
    }
}

// Covers a single possible value, both ends of int, and a full range whose width of 4294967295
// overflows int.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 3}, IntRange{-5, 5},
                                           IntRange{10, 26}, IntRange{INT_MIN, INT_MAX},
                                           IntRange{INT_MIN, INT_MIN + 2},
                                           IntRange{INT_MAX - 2, INT_MAX},
                                           IntRange{-1, 2000000000}));

TEST(RandomTest, AnEmptyIntRangeGivesMin) {
    testing::TestRuntime rt;
    Rng rng(3);
    EXPECT_EQ(rng.Range(5, 5), 5);
    // Reversed bounds count as empty too: min comes back, and the bounds are not swapped. The
    // float overload differs, as it accepts them in either order.
    EXPECT_EQ(rng.Range(5, 2), 5);
    EXPECT_EQ(rng.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
    Rng rng(11);
    constexpr int kBuckets = 10;
    constexpr int kDraws = 200000;
    int counts[kBuckets] = {};
    for (int i = 0; i < kDraws; ++i) ++counts[rng.Range(0, kBuckets)];
    // Each bucket expects 20000 draws and may be off by a twentieth, 1000.
    for (int count : counts) EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
}

struct FloatRange {
    float min;
    float max;
    friend void PrintTo(const FloatRange& r, std::ostream* os) { *os << r.min << ".." << r.max; }
};

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatRange> {};

TEST_P(RandomFloatRangeTest, StaysInsideBothBoundsIncluded) {
    const auto [min, max] = GetParam();
    // The bounds may be given in either order: 3 to 1 is checked as low 1 and high 3.
    const float low = std::fmin(min, max);
    const float high = std::fmax(min, max);
    Rng rng(5);
    // Both start at the opposite end, so the first draw replaces them.
    float smallest = high;
    float largest = low;
    for (int i = 0; i < 20000; ++i) {
        float value = rng.Range(min, max);
        ASSERT_GE(value, low);
        ASSERT_LE(value, high);
        smallest = std::fmin(smallest, value);
        largest = std::fmax(largest, value);
    }
    // Draws reach close to both ends, so neither half of the range is missing.
    EXPECT_LE(smallest, low + (high - low) * 0.001f);
    // For 0 to 1 this demands a draw of at least 0.999, and the check before it one of at most
    // 0.001.
    EXPECT_GE(largest, high - (high - low) * 0.001f);
}

// Includes reversed, equal and nearly equal bounds. The width of the last range is too large for a
// float, yet its draws must not become infinite or NaN, which the bounds checks would reject.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-2.5f, 7.0f},
                                           FloatRange{3.0f, 1.0f}, FloatRange{2.0f, 2.0f},
                                           FloatRange{1e-7f, 1.0000001e-7f},
                                           FloatRange{-FLT_MAX, FLT_MAX}));

TEST(RandomTest, ValueStaysWithinZeroAndOne) {
    testing::TestRuntime rt;
    Rng rng(8);
    double sum = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        float value = rng.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The bounds alone would also accept a constant, so the mean of 100000 draws must lie within
    // 0.01 of the middle.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_GE(Random::Value(), 0.0f);
}

TEST(RandomTest, InsideUnitCircleFillsTheDisc) {
    Rng rng(9);
    int quadrants[4] = {};
    int outerRing = 0;
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        Vector2 p = rng.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        // The sign of x gives bit 0 and the sign of y bit 1, so a point with negative x and
        // positive y counts in quadrant 2.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        // Compares squared lengths, so 0.25 stands for radius 0.5. Picking the radius evenly would
        // put about 20000 points out here instead of the expected 30000 and fail the last check.
        if (p.SqrMagnitude() > 0.25f) ++outerRing;
    }
    for (int count : quadrants) EXPECT_NEAR(count, kDraws / 4, kDraws / 40);
    // Uniform over the area: three quarters lie outside radius 0.5.
    EXPECT_NEAR(outerRing, kDraws * 3 / 4, kDraws / 40);
}

}  // namespace
}  // namespace engine
