/*
 * Drives tweens by stepping a TestRuntime by hand and checks the values their setters receive and
 * the callbacks they run. A fresh runtime per test supplies the clock, and nothing moves until
 * frame or advance is called. The tests go from single tweens and easing curves through ids,
 * delays and time scale to sequences, object links and killing tweens from inside a callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;
using engine::testing::TestRuntime;

class TweenTest : public ::testing::Test {
protected:
    TestRuntime rt;
};

TEST_F(TweenTest, FloatTweenFollowsItsEasingAndLandsOnTheEnd) {
    float value = -1;
    bool done = false;
    Tweens::To(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    // A tween made between frames counts the very next frame in full: 0.25 of one second gives 2.5
    // out of 10.
    rt.frame(0.25);
    EXPECT_NEAR(value, 2.5f, 1e-4);
    rt.frame(0.25);
    EXPECT_NEAR(value, 5.0f, 1e-4);
    // The steps bring the total to the full second. The end value is compared more tightly than
    // the samples above, as the last write should be the end itself and not a value near it.
    rt.advance(0.5, 0.05);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsAdvancingWithTheNextOne) {
    struct Starter : Component {
        float* value = nullptr;
        bool started = false;
        void Update() override {
            // Update runs every frame; without this guard the second frame would start another
            // tween writing to the same float.
            if (started) return;
            started = true;
            Tweens::To(0.0f, 1.0f, 1.0f, [this](float v) { *value = v; }).SetEase(Ease::Linear);
        }
    };
    float value = -1;
    // The pointer is filled in before the first frame, so Update never sees it null.
    rt.Create("s").AddComponent<Starter>()->value = &value;
    rt.frame(0.1);
    // Still -1, so the frame that created the tween did not even write its start value. The next
    // frame's 0.1 is the first time that counts.
    EXPECT_FLOAT_EQ(value, -1);
    rt.frame(0.1);
    EXPECT_NEAR(value, 0.1f, 1e-4);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    rt.advance(0.5, 0.05);
    // Out-quad halfway is 1 - (1 - 0.5)^2 = 0.75, where linear would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4);
}

TEST_F(TweenTest, EasingsStartAtZeroAndEndAtOne) {
    // Walks the enum by number, so it covers an easing only if its value lies between Linear and
    // InOutBounce, and it needs those values to have no gaps.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
    }
    EXPECT_LT(EaseValue(Ease::InCubic, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutCubic, 0.5f), 0.5f);
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-5);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    float game = 0;
    float real = 0;
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float v) { game = v; });
    // SetUpdate(true) puts this tween on unscaled time. The other one keeps to game time and must
    // stay at 0 while the scale is 0.
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetUpdate(true);
    Time::SetTimeScale(0);
    rt.advance(1.0);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 1);
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompleting) {
    float a = 0;
    float b = 0;
    int completions = 0;
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetId(int64_t{7}).OnComplete([&] {
        ++completions;
    });
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetId("panel").OnComplete([&] {
        ++completions;
    });
    rt.frame(0);
    rt.frame(0.2);
    EXPECT_TRUE(Tweens::IsTweening(int64_t{7}));
    EXPECT_EQ(Tweens::Kill(int64_t{7}), 1);
    // A plain kill leaves the value where it was; the later advance proves that nothing writes to
    // it again.
    float frozen = a;
    // Passing true jumps to the end value and runs OnComplete before the tween goes. Kill returns
    // how many tweens it matched.
    EXPECT_EQ(Tweens::Kill(std::string("panel"), true), 1);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 1) << "only the completed kill runs OnComplete";
    rt.advance(1.0);
    EXPECT_FLOAT_EQ(a, frozen);
    EXPECT_FALSE(Tweens::IsTweening(int64_t{7}));
}

TEST_F(TweenTest, ReplacingATweenByKillingItsIdLeavesOnlyTheNewOne) {
    std::vector<float> writes;
    auto start = [&](float to) {
        // On the first call there is nothing to kill, and that must be harmless.
        Tweens::Kill(int64_t{42});
        Tweens::To(0.0f, to, 0.5f, [&](float v) { writes.push_back(v); }).SetId(int64_t{42});
    };
    start(1.0f);
    rt.frame(0.1);
    rt.frame(0.1);
    start(100.0f);
    // Drops what the first tween wrote, so everything checked below was written after the
    // replacement.
    writes.clear();
    rt.advance(1.0);
    ASSERT_FALSE(writes.empty());
    // The old tween could only write values up to 1. The new one runs to 100 and, with the default
    // easing, passes 1 after about 2.5 ms of its 0.5 s, so a value between 0 and 1 would betray
    // the old tween.
    for (float v : writes) EXPECT_TRUE(v == 0 || v > 1.0f) << v;
    EXPECT_FLOAT_EQ(writes.back(), 100.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayAndIntegerAndVectorTweens) {
    int count = -1;
    Vector3 pos;
    Tweens::To(0, 10, 1.0f, [&](int v) { count = v; }).SetEase(Ease::Linear).SetDelay(0.5f);
    Tweens::To(Vector3{0, 0, 0}, Vector3{2, 4, 0}, 1.0f, [&](Vector3 v) {
        pos = v;
    }).SetEase(Ease::Linear);
    rt.advance(0.5, 0.05);
    EXPECT_EQ(count, -1) << "nothing before the delay";
    EXPECT_NEAR(pos.y, 2.0f, 1e-4);
    rt.advance(0.3, 0.05);
    // 0.8 s have passed, less the 0.5 s delay: 0.3 of the way from 0 to 10.
    EXPECT_EQ(count, 3);
    rt.advance(1.0);
    EXPECT_EQ(count, 10);
}

TEST_F(TweenTest, SequencePlaysIntervalsCallbacksAndTweensInOrder) {
    std::vector<std::string> order;
    float x = 0;
    float y = 0;
    auto seq = Tweens::CreateSequence();
    seq.AppendCallback([&] { order.push_back("start"); })
        .Append(Tweens::To(0.0f, 1.0f, 0.5f, [&](float v) { x = v; }))
        .Join(Tweens::To(0.0f, 1.0f, 0.5f, [&](float v) { y = v; }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { order.push_back("end"); })
        .OnComplete([&] { order.push_back("complete"); });
    rt.frame(0);
    // The extra 0.01 s carries each later check just past its boundary: 0.51 s for the end of the
    // tweens at 0.5 s, and 1.01 s for the end of the interval at 1 s.
    rt.frame(0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"start"}));
    rt.advance(0.5, 0.01);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(order.size(), 1u) << "the interval is still running";
    rt.advance(0.5, 0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end", "complete"}));
}

TEST_F(TweenTest, DelayedCallAndLinkedTweenDieWithTheirObject) {
    int calls = 0;
    // This call is not linked to the object. It is due at 0.3 s, after the object is destroyed at
    // 0.2 s, and must still run exactly once.
    Tweens::DelayedCall(
        0.3f, [&] { ++calls; }, true);
    GameObject& o = rt.Create("target");
    float v = 0;
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetLink(o);
    rt.advance(0.2);
    // The reference o is dead from here on. The linked tween should end with it, 0.2 s into its
    // one second, so v must stop changing.
    DestroyImmediate(o);
    float frozen = v;
    rt.advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(v, frozen);
}

TEST_F(TweenTest, CallbackKillingAllTweensDuringUpdateIsSafe) {
    int other = 0;
    // Completes at 0.1 s, while the tweens are being stepped, and removes itself along with the
    // others. The second tween would last a full second, so a count of 0 at 0.5 s can only come
    // from KillAll.
    Tweens::To(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([] { Tweens::KillAll(); });
    Tweens::To(0.0f, 1.0f, 1.0f, [&](float) { ++other; });
    rt.advance(0.5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
