/*
 * Checks the animator from the outside: which state it reports, and which pose it leaves on its
 * objects. The tests build a controller from small clips, call Play, CrossFade or a setter, run
 * frames and compare transforms with values worked out by hand. State changes can be read at once,
 * but poses appear only when a frame runs. Linear clips from 0 to 1 over one second are used
 * often, because x then equals the time played.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using namespace engine;
using engine::testing::AnimationTest;

class AnimatorTest : public AnimationTest {};

TEST_F(AnimatorTest, ClipMovesRotatesAndScalesObjectsByPath) {
    GameObject& root = rt.Create("Character");
    GameObject& body = GameObject::Create("Body", root);
    GameObject& head = GameObject::Create("Head", body);
    // Gives x and z values that the clip does not touch, so that overwriting them would show.
    head.transform().SetLocalPosition({3, 0, 7});
    auto clip = std::make_shared<AnimationClip>("Nod", 1);
    clip->SetCurve("Body/Head", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetVectorKeys("Body", "localEulerAngles", {{0, {0, 0, 0}}, {1, {20, 40, 90}}});
    // Without an axis, one curve drives all three axes: half way from 1 to 3, z reads 2.
    clip->SetCurve("", "localScale", AnimationCurve::Linear(0, 1, 1, 3));
    AnimatorOn(root, ControllerOf({clip}));

    rt.advance(0.5, 0.05);

    // Channels the clip does not name keep what the game set.
    EXPECT_NEAR(head.transform().localPosition().y, 1, 1e-4);
    EXPECT_FLOAT_EQ(head.transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(head.transform().localPosition().z, 7);
    Vector3 euler = body.transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3);
    EXPECT_NEAR(euler.y, 20, 1e-3);
    EXPECT_NEAR(euler.z, 45, 1e-3);
    EXPECT_NEAR(root.transform().localScale().z, 2, 1e-4);
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0);
}

TEST_F(AnimatorTest, StateNameLengthAndTimeReadAtOnceAfterPlayAndCrossFade) {
    GameObject& object = rt.Create("Panel");
    auto controller = ControllerOf({MoveX("Show", 0, 1, 0.5f), MoveX("Hide", 1, 0, 2)});
    AnimatorState fast;
    fast.name = "Fast";
    fast.clip = MoveX("FastClip", 0, 1, 2);
    // A two-second clip at speed 4 makes one pass in 0.5 s, which is the length reported below.
    fast.speed = 4;
    controller->AddState(fast);
    Animator& animator = AnimatorOn(object, controller);
    // No frame has run yet: the first state added is current as soon as the controller is set.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Show");

    animator.Play("Hide", 0, 0.25f);
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Hide"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);

    // From the moment a fade starts, the state reported is the destination, at its own start, and
    // not the one being left.
    animator.CrossFade("Show", 0.1f);
    info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Show");
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
    EXPECT_TRUE(animator.IsInTransition(0));

    // The length is one pass at the state's speed; the animator's speed scales its progress.
    animator.Play("Fast");
    animator.SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // 0.25 s at animator speed 0.5 is 0.125 s of progress, a quarter of the 0.5 s length. The Play
    // above also ended the fade begun before it.
    rt.frame(0.25);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5);
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, CrossFadeBlendsThePreviousPoseOverItsDuration) {
    GameObject& object = rt.Create("Valve");
    auto off = std::make_shared<AnimationClip>("Off", 1);
    off->SetCurve("", "localPosition.x", AnimationCurve::Constant(0));
    auto on = std::make_shared<AnimationClip>("On", 2);
    on->SetCurve("", "localPosition.x", AnimationCurve::Constant(10));
    Animator& animator = AnimatorOn(object, ControllerOf({off, on}));
    // Shows "Off" once, so the fade has a pose to start from.
    rt.frame(0.1);

    struct Step {
        double dt;
        float x;
        bool inTransition;
    };
    // 0.25 of the 2 s destination: half a second of fade.
    animator.CrossFade("On", 0.25f);
    // The zero step shows that a fade begins at weight 0. The next two steps bring it to 0.5 and
    // 1, so x goes 0, 5, 10, and the transition is over in the frame that reaches full weight.
    for (Step s : {Step{0, 0, true}, Step{0.25, 5, true}, Step{0.25, 10, false}}) {
        rt.frame(s.dt);
        EXPECT_NEAR(X(object), s.x, 1e-4) << "after " << s.dt;
        EXPECT_EQ(animator.IsInTransition(0), s.inTransition);
    }

    // A fade that interrupts another starts from the pose shown, not from either state.
    animator.CrossFadeInFixedTime("Off", 1);
    rt.advance(0.5, 0.25);
    EXPECT_NEAR(X(object), 5, 1e-4);
    animator.CrossFadeInFixedTime("On", 1);
    rt.advance(0.5, 0.25);
    // Half way from the shown 5 to 10. Starting from "Off" itself would give 5, and from "On" 10.
    EXPECT_NEAR(X(object), 7.5f, 1e-4);
}

TEST_F(AnimatorTest, UnscaledModeAnimatesAtTimeScaleZeroAndNormalModeDoesNot) {
    GameObject& menu = rt.Create("Menu");
    GameObject& world = rt.Create("World");
    AnimatorOn(menu, ControllerOf({MoveX("Show", 0, 1)})).updateMode =
        AnimatorUpdateMode::UnscaledTime;
    AnimatorOn(world, ControllerOf({MoveX("Spin", 0, 1)}));
    Time::SetTimeScale(0);
    rt.advance(0.5, 0.05);
    EXPECT_NEAR(X(menu), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(X(world), 0);

    // At half scale the menu still gains the full 0.5 s and reaches 1, while the other object
    // gains only 0.25 s.
    Time::SetTimeScale(0.5f);
    rt.advance(0.5, 0.05);
    EXPECT_NEAR(X(menu), 1, 1e-4);
    EXPECT_NEAR(X(world), 0.25f, 1e-4);
}

TEST_F(AnimatorTest, OverrideLayerBlendsOverTheBaseByItsWeight) {
    GameObject& face = rt.Create("Face");
    GameObject& lid = GameObject::Create("Lid", face);
    auto idle = std::make_shared<AnimationClip>("Idle", 1, true);
    idle->SetCurve("", "localPosition.x", AnimationCurve::Constant(10));
    idle->SetCurve("Lid", "localScale.y", AnimationCurve::Constant(1));
    auto blink = std::make_shared<AnimationClip>("Blink", 0.2f);
    blink->SetCurve("Lid", "localScale.y", AnimationCurve::Constant(0));
    blink->SetCurve("", "localPosition.y", AnimationCurve::Constant(4));
    auto controller = ControllerOf({idle});
    int layer = controller->AddLayer("Blink", 0.5f);
    // Added first, so the layer starts in it. Having no clip, it contributes nothing even though
    // the layer's weight is 0.5.
    controller->AddState("Open", nullptr, layer);
    controller->AddState("Blink", blink, layer);
    Animator& animator = AnimatorOn(face, controller);
    ASSERT_EQ(animator.GetLayerIndex("Blink"), layer);

    rt.frame(0.05);
    EXPECT_FLOAT_EQ(lid.transform().localScale().y, 1) << "an empty state lets the base show";

    animator.Play("Blink", layer);
    rt.frame(0.05);
    // Base 1 and override 0 at weight 0.5 give 0.5.
    EXPECT_NEAR(lid.transform().localScale().y, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(X(face), 10) << "what the override layer does not animate stays the base's";
    // Nothing below animates y: the layer blends over its rest value.
    EXPECT_NEAR(face.transform().localPosition().y, 2, 1e-5);

    animator.SetLayerWeight(layer, 1);
    rt.frame(0.05);
    EXPECT_FLOAT_EQ(lid.transform().localScale().y, 0);
    // With weight 0 the layer has no effect: the lid goes back to the base's 1, and y, which the
    // base does not animate, to its rest value 0.
    animator.SetLayerWeight(layer, 0);
    rt.frame(0.05);
    EXPECT_FLOAT_EQ(lid.transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(face.transform().localPosition().y, 0);
}

TEST_F(AnimatorTest, ChannelsNoStateAnimatesAnyMoreReturnToTheirRestValue) {
    GameObject& object = rt.Create("Dialog");
    // Set before the animator is added, so 2 and not 1 is the rest value the scale must return to.
    object.transform().SetLocalScale({2, 2, 2});
    auto pop = std::make_shared<AnimationClip>("Pop", 1);
    pop->SetCurve("", "localScale", AnimationCurve::Constant(5));
    Animator& animator = AnimatorOn(object, ControllerOf({MoveX("Slide", 0, 1), pop}));
    animator.Play("Pop");
    rt.frame(0.1);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 5);

    // "Slide" does not animate scale, so the fade blends towards the rest value: half way from 5
    // to 2 is 3.5.
    animator.CrossFadeInFixedTime("Slide", 0.5f);
    rt.frame(0.25);
    EXPECT_NEAR(object.transform().localScale().x, 3.5f, 1e-4);
    rt.frame(0.25);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2);

    animator.Play("Pop");
    rt.frame(0.1);
    // The same return must happen on a direct switch, where no fade carries the scale back.
    animator.Play("Slide");
    rt.frame(0.1);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2);
}

TEST_F(AnimatorTest, LoopingStateWrapsAndOneShotHoldsItsEndOrGoesOn) {
    GameObject& looper = rt.Create("Looper");
    GameObject& once = rt.Create("Once");
    AnimatorOn(looper, ControllerOf({MoveX("Loop", 0, 1, 1, "", true)}));
    auto controller = ControllerOf({MoveX("Wave", 0, 1), MoveX("Idle", 5, 5)});
    Animator& animator = AnimatorOn(once, controller);
    // A quarter second past the end, the loop has wrapped to 0.25, while the one-shot holds 1 and
    // stays in its state because it has no next one.
    rt.advance(1.25, 0.05);
    EXPECT_NEAR(X(looper), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(X(once), 1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Wave");

    // This is a copy, so setting `next` changes nothing in the controller until the state is added
    // again under the same name.
    AnimatorState wave = controller->layers()[0].states[0];
    wave.next = "Idle";
    controller->AddState(wave);
    animator.SetController(controller);
    rt.advance(1.05, 0.05);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
    // The previous advance ends just after the change of state; one more frame makes sure the pose
    // of "Idle" is on the object before x is read.
    rt.frame(0.05);
    EXPECT_FLOAT_EQ(X(once), 5);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndTime) {
    GameObject& object = rt.Create("Panel");
    Animator& animator = AnimatorOn(object, ControllerOf({MoveX("Show", 0, 1)}));
    rt.advance(0.25, 0.05);
    animator.SetEnabled(false);
    rt.advance(0.5, 0.05);
    EXPECT_NEAR(X(object), 0.25f, 1e-4);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4);

    // The animator is enabled again here, so only the inactive object holds it back during the
    // next half second.
    object.SetActive(false);
    animator.SetEnabled(true);
    rt.advance(0.5, 0.05);
    object.SetActive(true);
    rt.advance(0.25, 0.05);
    // 0.25 s before and 0.25 s after: the full second spent disabled or inactive is not caught up.
    EXPECT_NEAR(X(object), 0.5f, 1e-4);
}

TEST_F(AnimatorTest, UnknownStateOrLayerLogsOneLineAndChangesNothing) {
    GameObject& object = rt.Create("Character");
    Animator& animator = AnimatorOn(object, ControllerOf({MoveX("Idle", 0, 1)}));
    rt.advance(0.5, 0.05);
    // Opened after the first frames, so that it counts only the lines of the three bad calls.
    LogCapture log;
    animator.Play("Happy04");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Happy04"));
    animator.CrossFade("Happy04", 0.1f, 0);
    // The state exists but the layer does not, which must log as well.
    animator.Play("Idle", 3);
    EXPECT_EQ(log.Lines().size(), 3u);

    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Idle");
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4);
    EXPECT_FALSE(animator.IsInTransition(0));
    // Going on from 0.5 to 0.6 shows that the rejected calls did not restart or stop the state.
    rt.frame(0.1);
    EXPECT_NEAR(X(object), 0.6f, 1e-4);
}

TEST_F(AnimatorTest, CopyAnimatesItsOwnHierarchy) {
    GameObject& root = rt.Create("Valve");
    GameObject& handle = GameObject::Create("Handle", root);
    // The clip moves a child by path, so the copy has to find its own "Handle" and not the
    // original's.
    Animator& animator = AnimatorOn(root, ControllerOf({MoveX("Open", 0, 1, 1, "Handle")}));
    rt.advance(0.5, 0.05);

    Ref<GameObject> copy = Instantiate(root);
    ASSERT_TRUE(copy);
    // With the original stopped at 0.5, only the copy can move on. It carries over the time
    // already played and reaches 0.75.
    animator.SetEnabled(false);
    rt.advance(0.25, 0.05);
    EXPECT_NEAR(X(handle), 0.5f, 1e-4);
    EXPECT_NEAR(X(copy->transform().GetChild(0).gameObject()), 0.75f, 1e-4);
}

TEST_F(AnimatorTest, RunsInTheAnimationPhaseAfterTheFrameCallbacks) {
    struct Pusher : Component {
        // Writes a competing position in the frame callback. If the animator ran before it, x
        // would read -100 at the end of the frame.
        void Update() override { transform().SetLocalPosition({-100, 0, 0}); }
    };
    GameObject& object = rt.Create("Pushed");
    object.AddComponent<Pusher>();
    AnimatorOn(object, ControllerOf({MoveX("Hold", 3, 3)}));
    rt.frame(0.1);
    EXPECT_FLOAT_EQ(X(object), 3);
}

}  // namespace
