/*
 * Spins a wheel at chosen speeds and checks the battery charge, the lamp and light driven by it,
 * the averaged readouts and the pour speed controls. SetUp links the generator to every output
 * before a frame runs. Step then sets the spin and advances one physics step, so charge can be
 * compared with a hand-computed series. Text formatting is tested apart from the scene through
 * static functions, and the pointer test uses plain frames with a spawner of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "gameplay/props/GeneratorController.h"
#include "gameplay/props/PointGlow.h"
#include "tests/gameplay/props/PropTestSupport.h"

namespace gameplay::proptest {
namespace {

using engine::GameObject;
using engine::Ref;

/// A wheel on a fixed axle (no gravity, no drag) whose spin the test sets, with lamp, halo and
/// the two readouts.
class GeneratorTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        // Gravity is cleared after the base SetUp has run, so the base cannot put it back.
        engine::Physics2D::SetGravity({0, 0});
        GameObject& wheel = rt.Create("Wheel");
        body = wheel.AddComponent<engine::Rigidbody2D>();
        // Freezing position alone leaves rotation free, and zero angular drag keeps the solver
        // from slowing the spin that a test sets.
        body->SetConstraints(engine::FreezePosition);
        body->SetAngularDrag(0);
        wheel.AddComponent<engine::CircleCollider2D>();
        generator = wheel.AddComponent<GeneratorController>();
        lamp = rt.Create("Lamp").AddComponent<engine::SpriteRenderer>();
        generator->lamp = lamp;
        GameObject& light = rt.Create("Light");
        point = light.AddComponent<PointGlow>();
        halo = GameObject::Create("Halo", light).AddComponent<engine::SpriteRenderer>();
        point->halo = halo;
        generator->point = point;
        volts = rt.Create("Volts").AddComponent<engine::Text>();
        rpm = rt.Create("Rpm").AddComponent<engine::Text>();
        generator->_text = volts;
        generator->_text2 = rpm;
    }

    /// One frame, one physics step, with the wheel turning at `spin` degrees a second.
    void Step(float spin) {
        // The spin is written anew before every step, so each charge sample sees the requested
        // value whatever the previous step did to it.
        body->SetAngularVelocity(spin);
        rt.frame(engine::Time::fixedDeltaTime());
    }

    Ref<engine::Rigidbody2D> body;
    Ref<GeneratorController> generator;
    Ref<engine::SpriteRenderer> lamp;
    Ref<engine::SpriteRenderer> halo;
    Ref<PointGlow> point;
    Ref<engine::Text> volts;
    Ref<engine::Text> rpm;
};

TEST_F(GeneratorTest, SpinChargesTheBatteryWhichLightsTheLampAndTheLight) {
    Step(0);
    EXPECT_FLOAT_EQ(generator->battery, 0);
    EXPECT_FLOAT_EQ(lamp->color.a, 0);
    // Each step: (b + 3600 / 360 × 2) × 0.975, settling at 20 × 0.975 / 0.025 = 780.
    float expected = 0;
    // The series runs 19.5, 38.51, 57.05, 75.12, 92.75, which stays below the lamp's limit: alpha
    // is then about 0.93.
    for (int i = 0; i < 5; ++i) {
        Step(3600);
        expected = (expected + 20) * 0.975f;
    }
    EXPECT_NEAR(generator->battery, expected, 0.05f);
    EXPECT_NEAR(lamp->color.a, expected * 0.01f, 1e-3f);
    // The charge is scaled to a 0 to 1 level before the factor of 40: 92.75 × 0.003 is about
    // 0.278, giving an intensity near 11.1.
    EXPECT_NEAR(point->intensity, expected * 0.003f * 40, 1e-2f);
    for (int i = 0; i < 400; ++i) Step(3600);
    EXPECT_NEAR(generator->battery, 780, 1);
    // At 780 the raw values would be 7.8 for the lamp and 2.34 for the light, so both are cut to
    // 1, and the light then becomes 40.
    EXPECT_FLOAT_EQ(lamp->color.a, 1) << "clamped";
    EXPECT_FLOAT_EQ(point->intensity, 40) << "clamped before scaling";
    EXPECT_NEAR(halo->color.a, 1, 1e-4f) << "the halo shows the light at full strength";

    // Without spin the charge decays and, below 0.1, drops to nothing.
    ASSERT_TRUE(rt.RunUntil(
        [&] {
            // The check also stops the wheel each time it runs, since without drag it would go on
            // charging. From 780 the charge takes around 354 steps to fall under 0.1, well inside
            // the limit of 1000.
            body->SetAngularVelocity(0);
            return generator->battery == 0;
        },
        1000, engine::Time::fixedDeltaTime()));
    Step(0);
    EXPECT_FLOAT_EQ(point->intensity, 0);
    EXPECT_NEAR(halo->color.a, 0, 1e-4f);
}

TEST_F(GeneratorTest, ReadoutsShowTheAveragesOnceEveryRelaxPeriod) {
    generator->relaxFrames = 4;
    generator->currentLosesCoef = 0;  // no charge: volts stay 0, rpm shows the spin alone
    // The wheel turns at 75.36 degrees a second, which the readout counts as 12 because it divides
    // by 6.28.
    for (int i = 0; i < 4; ++i) Step(6.28f * 12);
    EXPECT_EQ(rpm->text, "") << "still sampling";
    // Four samples of 12 rpm, shown on the step after.
    Step(0);
    EXPECT_EQ(volts->text, "Volts \n00.00");
    EXPECT_EQ(rpm->text, "RPM \n 12");
    // The counter and the average must both return to zero, or the old samples would leak into the
    // next period.
    EXPECT_EQ(generator->_frames, 0);
    EXPECT_FLOAT_EQ(generator->avgRpm, 0);
}

TEST(GeneratorTextTest, FormatsKeepTheirLeadingZerosAndRounding) {
    struct Case {
        float value;
        const char* volts;
        const char* rpm;
    };
    // Volts keep at least two whole digits and exactly two decimals, so 3.14159 becomes 03.14. Rpm
    // is rounded to a whole number with halves going away from zero: -2.5 gives -3, not -2.
    for (const Case& c :
         {Case{0, "Volts \n00.00", "RPM \n 0"}, Case{3.14159f, "Volts \n03.14", "RPM \n 3"},
          Case{123.456f, "Volts \n123.46", "RPM \n 123"},
          Case{-2.5f, "Volts \n-02.50", "RPM \n -3"}}) {
        EXPECT_EQ(GeneratorController::VoltsText(c.value), c.volts);
        EXPECT_EQ(GeneratorController::RpmText(c.value), c.rpm);
    }
}

TEST_F(GeneratorTest, ZeroRelaxFramesShowsZerosInsteadOfDividingByZero) {
    generator->relaxFrames = 0;
    // The wheel does turn here, so the zeros come from the handling of an empty period and not
    // from a lack of spin.
    for (int i = 0; i < 3; ++i) Step(600);
    EXPECT_EQ(rpm->text, "RPM \n 0");
    EXPECT_EQ(volts->text, "Volts \n00.00");
}

TEST_F(GeneratorTest, PointerButtonsSpeedThePourUpAndDownWithinBounds) {
    liquid::Hydrell_Spawner& pour = Spawner("Pour", {0, 5});
    generator->hydrell = pour;
    // Starting just under the upper limit lets three frames reach it, and the exact comparison
    // shows that the speed stops there.
    pour.Speed = 79.85f;
    Press(0, {0, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(pour.Speed, GeneratorController::kMaxSpeed);
    Lift(0, {0, 0});
    rt.frame();
    pour.Speed = 10;
    Press(1, {0, 0});
    Frames(10);
    // Ten frames take off about 1, or 0.1 a frame; the tolerance of 0.15 allows for one frame more
    // or less.
    EXPECT_NEAR(pour.Speed, 9, 0.15f);
    // Three more frames at that rate would end near 0.75, so the lower limit has to act.
    pour.Speed = 1.05f;
    Frames(3);
    EXPECT_FLOAT_EQ(pour.Speed, GeneratorController::kMinSpeed);
    // Button 1 has not been lifted since its press above, so from here both buttons are down.
    Press(0, {0, 0});
    Frames(5);
    EXPECT_FLOAT_EQ(pour.Speed, GeneratorController::kMinSpeed) << "both held cancel out";
}

}  // namespace
}  // namespace gameplay::proptest
