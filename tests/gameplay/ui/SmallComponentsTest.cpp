/*
 * Tests small interface components one at a time in a bare test runtime, without a level. Most
 * tests build an object, assign the component's references, run a frame so that it starts up, and
 * then feed it pointer events, button presses or time. The screen capture tests work on pixel
 * buffers and a PNG file instead, and need a render device only for the capture itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/ImageIO.h"
#include "engine/render/NullDevice.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ui/DisableOnRelease.h"
#include "gameplay/ui/HideUiPanel.h"
#include "gameplay/ui/MovingCamera.h"
#include "gameplay/ui/ScreenCapture.h"
#include "gameplay/ui/TouchButton.h"
#include "gameplay/ui/WaterValve.h"

namespace gameplay {
namespace {

using engine::GameObject;
using engine::Ref;

class SmallComponentsTest : public ::testing::Test {
protected:
    engine::testing::TestRuntime rt;
};

// Traces one touch: the first exit is ignored, the press gives start, two frames give two updates,
// and the exit gives end. The later frame and the second exit add nothing, because the touch is
// already over.
TEST_F(SmallComponentsTest, TouchAreaReportsPressHoldAndOneReleasePerTouch) {
    auto& rect = engine::RectTransform::Create("Valve", rt.Create("Canvas"));
    auto touch = rect.gameObject().AddComponent<TouchButton>();
    EXPECT_EQ(touch->positionRect.Get(), &rect) << "its own rectangle by default";
    std::vector<std::string> journal;
    touch->OnStart += [&] { journal.push_back("start"); };
    touch->OnUpdate += [&] { journal.push_back("update"); };
    touch->OnEnd += [&] { journal.push_back("end"); };
    engine::PointerEventData data;
    touch->OnPointerExit(data);  // not touching: nothing
    touch->OnPointerDown(data);
    rt.frame();
    rt.frame();
    touch->OnPointerExit(data);
    rt.frame();
    touch->OnPointerExit(data);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "update", "end"}));
    EXPECT_FALSE(touch->isTouching);
}

TEST_F(SmallComponentsTest, ValveTintsItsImageAndItsParticlesMoreSaturated) {
    GameObject& o = rt.Create("Valve");
    auto valve = o.AddComponent<WaterValve>();
    valve->TouchButton = o.AddComponent<TouchButton>();
    valve->Color = GameObject::Create("Tint", o).AddComponent<engine::Image>();
    auto vfx = GameObject::Create("Vfx", o).AddComponent<engine::ParticleSystem>();
    // The empty entry checks that Init copes with a gap in the list.
    valve->Watervfx = {vfx, nullptr};
    // The alpha of 0.3 is not carried over: both the image and the particles end up fully opaque.
    valve->Init({0.8f, 0.4f, 0.4f, 0.3f});
    EXPECT_FLOAT_EQ(valve->Color->color.r, 0.8f);
    EXPECT_FLOAT_EQ(valve->Color->color.g, 0.4f);
    EXPECT_FLOAT_EQ(valve->Color->color.a, 1);
    // Saturation 0.5 becomes 0.9 at the same hue and value.
    EXPECT_NEAR(vfx->startColor.r, 0.8f, 1e-4f);
    // Saturation is (0.8 - 0.4) / 0.8 = 0.5 before the change. At 0.9 with the same value of 0.8,
    // the two lower channels become 0.8 * (1 - 0.9) = 0.08.
    EXPECT_NEAR(vfx->startColor.g, 0.08f, 1e-4f);
    EXPECT_NEAR(vfx->startColor.b, 0.08f, 1e-4f);
    EXPECT_FLOAT_EQ(vfx->startColor.a, 1);

    rt.frame();
    int ends = 0;
    valve->TouchButton->OnEnd += [&] { ++ends; };
    engine::PointerEventData data;
    valve->TouchButton->OnPointerDown(data);
    // Raises OnEnd without any pointer release, so listeners are told that the touch is over.
    valve->StopTouchingValveButton();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(valve->TouchButton->isTouching) << "the flag is left as it was";
}

TEST_F(SmallComponentsTest, ValveTurnsOnWhilePressedAndOffWhenReleased) {
    GameObject& o = rt.Create("Valve");
    auto valve = o.AddComponent<WaterValve>();
    valve->TouchButton = o.AddComponent<TouchButton>();
    auto controller = std::make_shared<engine::AnimatorController>("valve");
    for (const char* state : {"Idle", "WaterValveOn", "WaterValveOff"}) {
        // The valve plays its states by name, so the controller must hold exactly these names.
        controller->AddState(state, std::make_shared<engine::AnimationClip>(state, 0.2f));
    }
    auto animator = o.AddComponent<engine::Animator>();
    animator->SetController(controller);
    valve->ValveAnim = animator;
    // Lets the valve start up before the press. The state changes below are then read without
    // another frame, because they follow the pointer events at once.
    rt.frame();
    engine::PointerEventData data;
    valve->TouchButton->OnPointerDown(data);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("WaterValveOn"));
    valve->TouchButton->OnPointerUp(data);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("WaterValveOff"));
}

// The opacity is static, shared by all panels, and each press flips it: 0 becomes 1, and any other
// value becomes 0. Here it goes from 1 to 0, is set to 0.5 by hand, returns to 0 and then to 1.
// The button sits on an object of its own, so it still works while the panel is hidden.
TEST_F(SmallComponentsTest, HidePanelHidesItselfAndFlipsTheSharedOpacity) {
    GameObject& o = rt.Create("HidePanel");
    auto panel = o.AddComponent<HideUiPanel>();
    auto group = rt.Create("Group").AddComponent<engine::CanvasGroup>();
    panel->canvasGroups = {group};
    panel->HideUiButton = rt.Create("Button").AddComponent<engine::Button>();
    rt.frame();
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FLOAT_EQ(HideUiPanel::alpha(), 1);
    panel->HideUiButton->Press();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    HideUiPanel::alpha() = 0.5f;  // anything but 0 becomes 0
    panel->HideUiButton->Press();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    panel->HideUiButton->Press();
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(SmallComponentsTest, ReleaseBuildsHideTheListedObjects) {
    GameObject& debug = rt.Create("Debug");
    auto hider = rt.Create("Hider").AddComponent<DisableOnRelease>();
    // The null entry must be skipped without stopping the hiding of the others.
    hider->_objects = {Ref<GameObject>(debug), nullptr};
    rt.frame();
    EXPECT_FALSE(debug.activeSelf());
}

TEST_F(SmallComponentsTest, CameraMovesAndZoomsWithItsFollowersOverOneSecond) {
    GameObject& mainObject = rt.Create("Main");
    // The main camera is not in the Cameras list, so the component has to find it by this tag.
    mainObject.tag = "MainCamera";
    auto main = mainObject.AddComponent<engine::Camera>();
    main->orthographicSize = 5;
    auto follower = rt.Create("Follower").AddComponent<engine::Camera>();
    GameObject& section = rt.Create("Section");
    // Activating the section starts the move, so it stays inactive until the target size, position
    // and followers are set.
    section.SetActive(false);
    auto move = section.AddComponent<MovingCamera>();
    move->CameraSize = 7;
    move->CamPos = {4, 2};
    move->Cameras = {follower};
    section.SetActive(true);
    rt.advance(0.5);
    // Half way means 5 + (7 - 5) / 2 = 6 for the size and 4 / 2 = 2 for x. The tolerance allows
    // for the length of a frame.
    EXPECT_NEAR(main->orthographicSize, 6, 0.1f) << "in-out sine is half way at half time";
    EXPECT_NEAR(follower->transform().position().x, 2, 0.1f);
    // 1.05 seconds in total, past the end of the move, so the values must now be exact.
    rt.advance(0.55);
    for (engine::Camera* c : {main.Get(), follower.Get()}) {
        EXPECT_FLOAT_EQ(c->orthographicSize, 7);
        EXPECT_FLOAT_EQ(c->transform().position().x, 4);
        EXPECT_FLOAT_EQ(c->transform().position().y, 2);
        // The target position has only x and y, and the depth of both cameras ends at -10.
        EXPECT_FLOAT_EQ(c->transform().position().z, -10);
    }
}

// With a factor of 2 the 2x1 image becomes 4x2. Source pixel (0, 0) fills x 0 to 1 and y 0 to 1,
// so (1, 1) is red, and (2, 0) is the first pixel of the blue block.
TEST(ScreenCaptureTest, EnlargingMakesEachPixelABlock) {
    engine::PixelBuffer image(2, 1);
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(1, 0, {0, 0, 255, 255});
    engine::PixelBuffer big = Enlarge(image, 2);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 2);
    EXPECT_EQ(big.Pixel(1, 1), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(big.Pixel(2, 0), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // A factor of 0 leaves the width as it was instead of giving an empty image.
    EXPECT_EQ(Enlarge(image, 0).width, 2);
}

TEST(ScreenCaptureTest, TheCaptureIsWrittenAtTwiceTheScreenSizeIntoANewFolder) {
    engine::testing::TestRuntime rt;
    engine::testing::ScratchFolder folder;
    auto file = folder / "data/shot_1.5.png";
    // The capture reports failure through its return value while no device is installed.
    EXPECT_FALSE(CaptureScreen(file, 2)) << "no renderer";
    engine::NullDevice device({30, 20});
    engine::RenderSystem::Install(device);
    ASSERT_TRUE(CaptureScreen(file, 2));
    auto written = engine::ReadPng(file);
    ASSERT_TRUE(written.has_value());
    // The 30x20 screen at factor 2 gives 60x40. The data folder did not exist before, so the
    // capture also had to create it.
    EXPECT_EQ(written->width, 60);
    EXPECT_EQ(written->height, 40);
}

}  // namespace
}  // namespace gameplay
