#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/testing/TestRuntime.h"

namespace engine::testing {

/// A runtime with the animation system, and short ways to build clips and animators.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { AnimationSystem::Install(); }

    /// A clip that moves `path` along x linearly from `from` to `to` over `length` seconds.
    static std::shared_ptr<AnimationClip> MoveX(std::string name, float from, float to,
                                                float length = 1, std::string path = "",
                                                bool loop = false) {
        auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
        clip->SetCurve(std::move(path), "localPosition.x",
                       AnimationCurve::Linear(0, from, length, to));
        return clip;
    }

    /// A controller whose base layer has one state per clip, named as the clip.
    static std::shared_ptr<AnimatorController> ControllerOf(
        const std::vector<std::shared_ptr<AnimationClip>>& clips) {
        auto controller = std::make_shared<AnimatorController>("test");
        for (const auto& clip : clips) controller->AddState(clip->name, clip);
        return controller;
    }

    static Animator& AnimatorOn(GameObject& object,
                                std::shared_ptr<const AnimatorController> controller) {
        Animator& animator = *object.AddComponent<Animator>();
        animator.SetController(std::move(controller));
        return animator;
    }

    static float X(const GameObject& object) { return object.transform().localPosition().x; }

    TestRuntime rt;
};

}  // namespace engine::testing
