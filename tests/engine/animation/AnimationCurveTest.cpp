/*
 * Checks what a curve reads at a given time for constant, linear and smooth segments, and how it
 * treats unsorted, coinciding, missing and non-finite keys. A table of cases feeds one
 * parameterised test, which evaluates the curve once and compares the result. Keys that are not
 * finite have a test of their own, because it also counts log lines.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

struct CurveCase {
    std::string name;
    AnimationCurve curve;
    float time;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CurveCase.
void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique within
// the suite.
std::string CaseName(const ::testing::TestParamInfo<CurveCase>& info) {
    return info.param.name;
}

class AnimationCurveInterpolation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveInterpolation, ReadsTheValueOfItsSegment) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
}

// The tangents are left at their defaults; the overshoot case below counts on a flat in-tangent.
const Keyframe kSmooth1{1, 1, Interpolation::Smooth};

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimationCurveInterpolation,
    ::testing::Values(
        CurveCase{"LinearHalfWay", AnimationCurve::Linear(0, 2, 2, 6), 1, 4},
        CurveCase{"LinearHoldsTheFirstValueBefore", AnimationCurve::Linear(1, 2, 2, 6), 0, 2},
        CurveCase{"LinearHoldsTheLastValueAfter", AnimationCurve::Linear(0, 2, 2, 6), 9, 6},
        CurveCase{"ConstantHoldsUntilTheNextKey",
                  {{0, 1, Interpolation::Constant}, {1, 5, Interpolation::Constant}},
                  0.99f,
                  1},
        CurveCase{"ConstantTakesTheNextValueOnItsKey",
                  {{0, 1, Interpolation::Constant}, {1, 5, Interpolation::Constant}},
                  1,
                  5},
        // Hermite basis at a quarter: h01(0.25) = 0.15625 with flat tangents.
        CurveCase{"SmoothFlatTangentsEaseIn", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f,
                  0.15625f},
        CurveCase{"SmoothFlatTangentsMeetHalfWay", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f,
                  0.5f},
        CurveCase{"SmoothTangentsAlongTheChordAreAStraightLine",
                  {{0, 0, Interpolation::Smooth, 1, 1}, {1, 1, Interpolation::Smooth, 1, 1}},
                  0.25f,
                  0.25f},
        // 0.125 * 2 (out-tangent) + 0.5 * 1 (end value) - 0.125 * 0 (in-tangent).
        CurveCase{"SmoothSteepOutTangentOvershootsTheChord",
                  {{0, 0, Interpolation::Smooth, 0, 2}, kSmooth1},
                  0.5f,
                  0.75f},
        CurveCase{
            "SmoothTangentsScaleWithTheSegmentLength",
            {{0, 0, Interpolation::Smooth, 0.5f, 0.5f}, {2, 1, Interpolation::Smooth, 0.5f, 0.5f}},
            0.5f,
            0.25f},
        CurveCase{"EachSegmentUsesItsLeftKey",
                  {{0, 0, Interpolation::Constant}, {1, 1, Interpolation::Linear}, {2, 3}},
                  1.5f,
                  2},
        CurveCase{"KeysAddedOutOfOrderAreSorted", {{2, 6}, {0, 2}}, 1, 4},
        CurveCase{"TwoKeysAtOneTimeJump", {{0, 0}, {1, 1}, {1, 10}, {2, 10}}, 1, 10},
        CurveCase{"EmptyCurveReadsZero", AnimationCurve{}, 3, 0}),
    CaseName);

TEST(AnimationCurve, NonFiniteKeyIsDroppedWithOneLine) {
    LogCapture log;
    // The bad key is dropped during construction, so the capture has to be open already. The key
    // left at time 0 then holds its value 1 for later times.
    AnimationCurve curve{{0, 1}, {1, std::numeric_limits<float>::quiet_NaN()}};
    EXPECT_EQ(curve.keys().size(), 1u);
    EXPECT_EQ(log.Count("not a finite number"), 1u);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
}

}  // namespace
