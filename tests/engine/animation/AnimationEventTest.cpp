/*
 * Checks when the events of a clip fire and how they reach a component on the animated object. A
 * journal component maps event names to its own methods and records the calls, and the tests
 * compare that record with the expected count or order. The cases cover one-shot and looping
 * clips, frames that step over events, pauses, replays, events that nobody takes, and handlers
 * that switch state or destroy the object while events are being delivered.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationEventTable.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using namespace engine;
using engine::testing::AnimationTest;

/// Records the operations clips call on it, with their parameters.
class Journal : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> calls;

    void Electric() { calls.push_back("Electric"); }
    // std::to_string writes six decimals, so a parameter of 90 is recorded as "ZoomCamera
    // 90.000000".
    void ZoomCamera(float value) { calls.push_back("ZoomCamera " + std::to_string(value)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }

    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        // Built on the first event and shared by all journals. The method's signature decides
        // which parameter of the event it receives: none, the float or the string.
        static const AnimationEventTable<Journal> table{
            {"Electric", &Journal::Electric},
            {"ZoomCamera", &Journal::ZoomCamera},
            {"Say", &Journal::Say},
        };
        // The result tells the caller whether the event was taken; a name the table lacks ends up
        // in the log.
        return table.Call(*this, event);
    }
};

class AnimationEventTest : public AnimationTest {
protected:
    /// An animator on a new object with a journal, playing `clip` as its only state.
    Journal& Play(std::shared_ptr<AnimationClip> clip) {
        GameObject& object = rt.Create("Character");
        // The journal is added after the animator but before any frame runs, so it still receives
        // an event at time 0.
        animator = &AnimatorOn(object, ControllerOf({std::move(clip)}));
        return *object.AddComponent<Journal>();
    }

    // Set by Play and null until then; the object owns the animator.
    Animator* animator = nullptr;
};

// One run of `frames` steps of `dt` seconds over a one-second clip, with `fired` as the expected
// number of calls.
struct PassCase {
    std::string name;
    bool loop;
    float eventTime;
    double dt;
    int frames;
    size_t fired;
};

void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.name;
}

// The base fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class AnimationEventPasses : public AnimationEventTest,
                             public ::testing::WithParamInterface<PassCase> {};

TEST_P(AnimationEventPasses, FireOncePerPass) {
    const PassCase& c = GetParam();
    auto clip = std::make_shared<AnimationClip>("Zap", 1, c.loop);
    clip->AddEvent(c.eventTime, "Electric");
    Journal& journal = Play(clip);
    // Real time: game time cuts long frames.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Four looping steps of 0.7 s reach 2.8 s and pass 0.5, 1.5 and 2.5, which makes three calls.
    // A single step of 3.1 s passes the same three times and must not merge them into one.
    for (int i = 0; i < c.frames; ++i) rt.frame(c.dt);
    EXPECT_EQ(journal.calls.size(), c.fired);
}

// One-second clip, frames never landing on the event's time.
INSTANTIATE_TEST_SUITE_P(
    Clips, AnimationEventPasses,
    ::testing::Values(PassCase{"OneShotSmallSteps", false, 0.5f, 0.03, 100, 1},
                      PassCase{"OneShotStepOverTheEvent", false, 0.5f, 0.7, 3, 1},
                      PassCase{"OneShotEventAtTheEnd", false, 1, 0.3, 10, 1},
                      PassCase{"LoopSmallSteps", true, 0.5f, 0.03, 100, 3},
                      PassCase{"LoopStepsOverTheEventAndTheWrap", true, 0.5f, 0.7, 4, 3},
                      PassCase{"LoopEventAtTheStartFiresAtEveryWrap", true, 0, 0.3, 9, 3},
                      PassCase{"LoopOneFrameOverSeveralPasses", true, 0.5f, 3.1, 1, 3}),
    [](const ::testing::TestParamInfo<PassCase>& c) { return c.param.name; });

TEST_F(AnimationEventTest, PausedAnimatorFiresNothingMore) {
    auto clip = std::make_shared<AnimationClip>("Zap", 1, true);
    clip->AddEvent(0, "Electric");
    clip->AddEvent(0.5f, "Electric");
    Journal& journal = Play(clip);
    // Held at an event's own time: it fires once, on the state's first step.
    animator->SetSpeed(0);
    rt.advance(1, 0.05);
    ASSERT_EQ(journal.calls.size(), 1u);
    animator->SetSpeed(1);
    // Moves from 0 to 0.6 and so passes only the event at 0.5.
    rt.advance(0.6, 0.05);
    ASSERT_EQ(journal.calls.size(), 2u);

    // Three ways to stand still are tried one at a time: time scale 0, speed 0, and a disabled
    // animator. Each is tried with the other settings back to normal where they could hide it. The
    // clip loops, so two running seconds would add calls.
    Time::SetTimeScale(0);
    rt.advance(2, 0.05);
    Time::SetTimeScale(1);
    animator->SetSpeed(0);
    rt.advance(2, 0.05);
    animator->SetEnabled(false);
    animator->SetSpeed(1);
    rt.advance(2, 0.05);
    EXPECT_EQ(journal.calls.size(), 2u);
}

TEST_F(AnimationEventTest, EventsCallTheNamedOperationWithItsParameterInTimeOrder) {
    auto clip = std::make_shared<AnimationClip>("TheFlash", 1);
    AnimationEvent zoom;
    zoom.time = 0.4f;
    zoom.function = "ZoomCamera";
    zoom.floatParameter = 90;
    clip->AddEvent(zoom);
    AnimationEvent say;
    say.time = 0.2f;
    say.function = "Say";
    say.stringParameter = "hi";
    clip->AddEvent(say);
    // Events are added at 0.4, 0.2 and 0 on purpose. The first frame covers 0 and 0.2, the second
    // 0.4, and the calls must follow time and not the order of adding.
    clip->AddEvent(0, "Electric");
    Journal& journal = Play(clip);
    rt.frame(0.25);
    rt.frame(0.25);
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"Electric", "Say hi", "ZoomCamera 90.000000"}));
}

TEST_F(AnimationEventTest, EventAtTheStartFiresOnceWhenPlayedAgain) {
    auto clip = std::make_shared<AnimationClip>("Blink", 0.2f);
    clip->AddEvent(0, "Electric");
    Journal& journal = Play(clip);
    rt.advance(0.5, 0.05);
    // The 0.2 s clip ended long before this. Holding its end adds no call, and starting again
    // fires the event at 0 a second time.
    animator->Play("Blink");
    rt.advance(0.5, 0.05);
    EXPECT_EQ(journal.calls.size(), 2u);
}

TEST_F(AnimationEventTest, AnEventNoComponentTakesIsLoggedOnce) {
    auto clip = std::make_shared<AnimationClip>("Fart", 1, true);
    clip->AddEvent(0.5f, "FartSound");
    Journal& journal = Play(clip);
    LogCapture log;
    // The loop passes the event at 0.5, 1.5 and 2.5 s, but only the first pass may log.
    rt.advance(3.1, 0.1);
    EXPECT_EQ(log.Count("FartSound"), 1u);
    EXPECT_TRUE(journal.calls.empty());
}

TEST_F(AnimationEventTest, HandlerMaySwitchStateOrDestroyTheAnimatedObject) {
    struct Switcher : Component, AnimationEventReceiver {
        bool ReceiveAnimationEvent(const AnimationEvent& event) override {
            if (event.function == "Next") GetComponent<Animator>()->Play("Other");
            if (event.function == "Gone") DestroyImmediate(gameObject());
            return true;
        }
    };
    auto first = std::make_shared<AnimationClip>("First", 1);
    first->AddEvent(0.1f, "Next");
    first->AddEvent(0.2f, "Gone");
    auto other = MoveX("Other", 0, 1);
    GameObject& object = rt.Create("Dialog");
    Animator& a = AnimatorOn(object, ControllerOf({first, other}));
    object.AddComponent<Switcher>();
    // Reaches the event at 0.1 and stops short of the one at 0.2, so the object is switched to
    // "Other" and not destroyed.
    rt.frame(0.15);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Other");

    auto doomed = std::make_shared<AnimationClip>("Doomed", 1);
    doomed->AddEvent(0.1f, "Gone");
    // Comes after the event that destroys the object. Its handler looks up the animator, so it
    // must not be called once the object is gone.
    doomed->AddEvent(0.2f, "Next");
    GameObject& second = rt.Create("Second");
    AnimatorOn(second, ControllerOf({doomed}));
    second.AddComponent<Switcher>();
    // Turns false when the object is destroyed, whereas the plain reference `second` would dangle.
    Ref<GameObject> watch(second);
    rt.frame(0.5);
    EXPECT_FALSE(watch);
}

}  // namespace
