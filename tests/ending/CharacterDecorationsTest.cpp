/*
 * Covers three small components that decorate a character: random eye blinks, a rotation on
 * unscaled time, and particles that start on activation. Each test builds its objects in a fresh
 * runtime, steps frames and reads the result from the animator state, the transform or the
 * particle system. Two tests add their component to an inactive object first, so that it is fully
 * set up before activation starts its work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ending/AutoPlayParticleOnEnable.h"
#include "ending/AutoRotationUnscale.h"
#include "ending/CharacterEyeAutoBlink.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/testing/TestRuntime.h"
#include "tests/ending/CharacterTestSupport.h"

namespace ending::testing {
namespace {

class DecorationsTest : public ::testing::Test {
protected:
    DecorationsTest() { engine::AnimationSystem::Install(); }

    /// Game-time moments at which the face entered "Blink", watched frame by frame.
    std::vector<double> WatchBlinks(engine::Animator& face, double realSeconds) {
        std::vector<double> starts;
        bool wasBlinking = false;
        // Frames are counted at 60 a second whatever the time scale, so a paused game is still
        // watched for the full span.
        auto frames = static_cast<int>(realSeconds * 60);
        for (int i = 0; i < frames; ++i) {
            rt.frame();
            bool blinking = StateOf(face) == "Blink";
            // Records the change into Blink and not each frame spent there; a blink of 0.15 s
            // lasts about nine frames but counts once.
            if (blinking && !wasBlinking) starts.push_back(engine::Time::timeAsDouble());
            wasBlinking = blinking;
        }
        return starts;
    }

    engine::testing::TestRuntime rt;
};

TEST_F(DecorationsTest, TheEyesBlinkEveryTwoToThreeAndAHalfSecondsOfGameTime) {
    // A fixed seed makes the random waits the same on every run.
    engine::Random::InitState(11);
    auto controller = std::make_shared<engine::AnimatorController>("face");
    controller->AddState("Open", std::make_shared<engine::AnimationClip>("Open", 1.0f, true));
    engine::AnimatorState blink;
    blink.name = "Blink";
    blink.clip = std::make_shared<engine::AnimationClip>("Blink", 0.15f);
    // Blink hands back to Open by itself, so the next blink shows up as a new entry.
    blink.next = "Open";
    controller->AddState(blink);
    GameObject& faceObject = rt.Create("Face");
    auto face = faceObject.AddComponent<engine::Animator>();
    face->SetController(controller);
    faceObject.AddComponent<CharacterEyeAutoBlink>();

    std::vector<double> starts = WatchBlinks(*face, 40);
    // Even with the longest wait each time, 40 / 3.5 = 11.4, so at least 11 blinks must fit.
    ASSERT_GE(starts.size(), 11u);
    std::vector<double> gaps;
    double previous = 0;
    for (double s : starts) {
        gaps.push_back(s - previous);
        previous = s;
    }
    // States are seen at whole frames, so a gap may be off by up to one frame at either end.
    const double frame = 1.0 / 60;
    for (double gap : gaps) {
        EXPECT_GE(gap, 2.0 - frame);
        EXPECT_LE(gap, 3.5 + frame);
    }
    EXPECT_GT(
        *std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()),
        0.5)
        << "the wait is drawn anew each time";

    engine::Time::SetTimeScale(0);
    // Eight seconds are more than twice the longest wait, so a timer running on real time would
    // show here.
    EXPECT_TRUE(WatchBlinks(*face, 8).empty()) << "no blinking while the game is paused";
    engine::Time::SetTimeScale(1);

    // A face shown again keeps blinking.
    faceObject.SetActive(false);
    rt.frame();
    faceObject.SetActive(true);
    EXPECT_FALSE(WatchBlinks(*face, 4).empty());
}

TEST_F(DecorationsTest, AFaceWithoutAnAnimatorIsReportedAndLeftAlone) {
    engine::LogCapture log;
    rt.Create("Face").AddComponent<CharacterEyeAutoBlink>();
    // Spans more than one possible wait, so the count of 1 also shows that the message is not
    // repeated.
    rt.advance(4);
    EXPECT_EQ(log.Count("CharacterEyeAutoBlink: no Animator on Face"), 1u);
}

TEST_F(DecorationsTest, UnscaledRotationTurnsTheWorldRotationWhileTheGameIsPaused) {
    GameObject& parent = rt.Create("Parent");
    parent.transform().SetLocalEulerAngles({0, 0, 30});
    GameObject& spinner = rt.Create("Spinner");
    spinner.transform().SetParent(&parent.transform(), false);
    spinner.transform().SetLocalEulerAngles({0, 0, 10});
    // Kept inactive until the speed is set, so the component does not begin with its default.
    spinner.SetActive(false);
    auto rotation = spinner.AddComponent<AutoRotationUnscale>();
    rotation->speed = {0, 0, 0.5f};  // 50 degrees a second
    spinner.SetActive(true);

    engine::Time::SetTimeScale(0);
    rt.frame();
    // The world angle is 30 from the parent plus 10 of its own, and one frame at 50 degrees a
    // second adds 0.83.
    EXPECT_NEAR(rotation->angle.z, 40 + 50.0 / 60, 1e-2) << "starts from the world rotation";
    rt.advance(1);
    EXPECT_NEAR(rotation->angle.z, 90 + 50.0 / 60, 1e-2);
    EXPECT_NEAR(spinner.transform().eulerAngles().z, rotation->angle.z, 1e-2);
    // The parent's 30 degrees have to come off again, which shows that the world rotation is what
    // gets written.
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, rotation->angle.z - 30, 1e-2);
}

TEST_F(DecorationsTest, TheParticlesPlayOnEveryActivation) {
    GameObject& effect = rt.Create("Effect");
    effect.SetActive(false);
    auto particles = effect.AddComponent<engine::ParticleSystem>();
    // With this off, the particle system does not start by itself, so any playing comes from the
    // component.
    particles->playOnAwake = false;
    effect.AddComponent<AutoPlayParticleOnEnable>();
    EXPECT_FALSE(particles->isPlaying());
    for (int i = 0; i < 3; ++i) {
        effect.SetActive(true);
        EXPECT_TRUE(particles->isPlaying()) << "activation " << i;
        // Stopped before the next round; particles still playing from the last activation would
        // let the check pass without a new start.
        particles->Stop(true);
        rt.frame();
        effect.SetActive(false);
    }

    engine::LogCapture log;
    GameObject& bare = rt.Create("Bare");
    bare.SetActive(false);
    bare.AddComponent<AutoPlayParticleOnEnable>();
    // The missing particle system is reported on activation, after the log capture has been set
    // up.
    bare.SetActive(true);
    EXPECT_EQ(log.Count("AutoPlayParticleOnEnable: no ParticleSystem on Bare"), 1u);
}

}  // namespace
}  // namespace ending::testing
