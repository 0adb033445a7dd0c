/*
 * Plays animation clips whose events call CharacterAnimationEvents by method name, and watches the
 * effects in the recorded sounds, the water flags and the camera's field of view. The fixture
 * builds the camera and a model that carries both the animator and the events component, then each
 * test plays a state or calls an operation directly. Time moves only through rt.advance and
 * rt.frame, so the expected counts follow from the event times in the clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ending/CharacterAnimationEvents.h"
#include "engine/graphics/Camera.h"
#include "tests/ending/CharacterTestSupport.h"

namespace ending::testing {
namespace {

/// The character model: an animator whose clips call the events' operations, as the character's
/// own clips do, and a main camera.
class AnimationEventsTest : public CharacterRuntime {
protected:
    AnimationEventsTest() {
        GameObject& cam = rt.Create("Main Camera");
        cam.tag = "MainCamera";
        camera = cam.AddComponent<engine::Camera>().Get();
        camera->orthographic = false;
        // A perspective camera, because the zoom works on the field of view. The value 40 is the
        // start that the zoom test counts from.
        camera->fieldOfView = 40;

        auto keyed = std::make_shared<engine::AnimationClip>("Keyed", 1.0f, true);
        keyed->AddEvent(0.1f, "PlayLavaExplosionSound");
        keyed->AddEvent(0.2f, "PlayQuestionSound");
        keyed->AddEvent(0.3f, "Electric");
        keyed->AddEvent(0.4f, "FlashSpeed");
        // The event's float argument, 70, is the field of view to zoom to.
        keyed->AddEvent({0.5f, "ZoomCamera", 70, 0, ""});
        keyed->AddEvent(0.6f, "PlayDrinkSound");
        keyed->AddEvent(0.7f, "StopDrinkSound");
        auto farting = std::make_shared<engine::AnimationClip>("Farting", 1.0f, true);
        // The clip loops once a second, so it calls FartSound far more often than the loop's 5 s
        // wait.
        farting->AddEvent(0.1f, "FartSound");
        auto controller = std::make_shared<engine::AnimatorController>("model");
        // Idle has no events, so it adds nothing to the recorded sounds.
        controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
        controller->AddState("Keyed", keyed);
        controller->AddState("Farting", farting);

        model = &rt.Create("Model");
        animator = model->AddComponent<engine::Animator>().Get();
        animator->SetController(controller);
        events = model->AddComponent<CharacterAnimationEvents>().Get();
        rt.frame();
    }

    size_t Count(const std::string& key) const {
        return static_cast<size_t>(std::count(sounds->played.begin(), sounds->played.end(), key));
    }

    engine::Camera* camera = nullptr;
    GameObject* model = nullptr;
    engine::Animator* animator = nullptr;
    CharacterAnimationEvents* events = nullptr;
};

TEST_F(AnimationEventsTest, EachKeyedMomentCallsItsOperationOncePerPass) {
    animator->Play("Keyed");
    // Passes the events at 0.1 to 0.4 s and stops short of the zoom at 0.5. The lava and question
    // events both play LavaExplosion, hence the double entry.
    rt.advance(0.45);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"LavaExplosion", "LavaExplosion",
                                                        "Electric", "ElectricSpeed"}));
    rt.advance(0.2);
    EXPECT_TRUE(water->isPlayDrinkWater) << "the drinking sound starts at its moment";
    rt.advance(0.2);
    EXPECT_TRUE(water->isFadeOutDrinkWater) << "and fades out at the next";
    // The clock is now at 1.15 s: the half-second zoom that began at 0.5 is over, and so is the
    // fade that began at 0.7.
    rt.advance(0.3);
    EXPECT_NEAR(camera->fieldOfView, 70, 1e-3f);
    EXPECT_FALSE(water->isPlayDrinkWater);

    // The clock reaches 2.05 s, before the third pass fires its first event at 2.1. Two full
    // passes with two LavaExplosion sounds each make 4.
    rt.advance(0.9);  // to just past the end of the second pass
    for (const char* key : {"Electric", "ElectricSpeed"}) EXPECT_EQ(Count(key), 2u) << key;
    EXPECT_EQ(Count("LavaExplosion"), 4u);
}

TEST_F(AnimationEventsTest, ZoomIsLinearOverHalfASecondAndNeedsAMainCamera) {
    events->ZoomCamera(80);
    rt.advance(0.25);
    // Half of the way from 40 to 80 is 60. The zoom moves 80 degrees a second, about 1.3 in a
    // frame, and the tolerance leaves room for one frame.
    EXPECT_NEAR(camera->fieldOfView, 60, 1.5f);
    rt.advance(0.3);
    EXPECT_NEAR(camera->fieldOfView, 80, 1e-3f);

    // Without the tag there is no main camera to find, so the zoom to 20 must leave the value at
    // 80.
    camera->gameObject().tag = "Untagged";
    events->ZoomCamera(20);
    rt.advance(0.6);
    EXPECT_NEAR(camera->fieldOfView, 80, 1e-3f);
}

TEST_F(AnimationEventsTest, TheFartLoopRepeatsOnGameTimeWithoutStacking) {
    // The clip calls FartSound on every pass; one loop runs, a fart every 5 s.
    animator->Play("Farting");
    // The first call comes at 0.1 s and the loop repeats at 5.1 and 10.1, which makes 3.
    rt.advance(10.5);
    EXPECT_EQ(Count("Fart"), 3u);
    events->FartSound();
    EXPECT_EQ(Count("Fart"), 3u);

    engine::Time::SetTimeScale(0);
    rt.advance(12);
    EXPECT_EQ(Count("Fart"), 3u) << "the wait is in game time";
    engine::Time::SetTimeScale(1);
    // Game time goes from 10.5 to 15.5 s and passes the next repeat at 15.1.
    rt.advance(5);
    EXPECT_EQ(Count("Fart"), 4u);
}

TEST_F(AnimationEventsTest, TheFartLoopEndsWithTheModelAndCanStartAgain) {
    events->FartSound();
    EXPECT_EQ(Count("Fart"), 1u);
    EXPECT_TRUE(events->IsFartLooping());
    model->SetActive(false);
    EXPECT_FALSE(events->IsFartLooping());
    // Long enough for two more repeats, had the loop survived the deactivation.
    rt.advance(11);
    EXPECT_EQ(Count("Fart"), 1u);
    events->FartSound();  // on an inactive model: nothing
    EXPECT_EQ(Count("Fart"), 1u);

    model->SetActive(true);
    events->FartSound();
    // The second call finds the loop running and adds no sound, so the total rises from 1 to 2 and
    // not to 3.
    events->FartSound();
    EXPECT_EQ(Count("Fart"), 2u);
    rt.advance(5.1);
    EXPECT_EQ(Count("Fart"), 3u);
}

}  // namespace
}  // namespace ending::testing
