/*
 * Drives the animators of one runtime from a single frame callback. Install registers the system
 * once and hooks Update into the animation phase. Update then walks the runtime's animator list
 * and hands each animator that is active its step of game or real time.
 */
#include "engine/animation/AnimationSystem.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/detail/AnimatorList.h"
#include "engine/core/Runtime.h"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {}

AnimationSystem& AnimationSystem::Install() {
    Runtime& runtime = Runtime::Get();
    if (auto* existing = runtime.FindSystem<AnimationSystem>()) return *existing;
    auto& system = static_cast<AnimationSystem&>(
        runtime.AddSystem(std::make_unique<AnimationSystem>(runtime)));
    system.phase_ = runtime.phases().Add(FramePhase::Animation, "animation",
                                         [&system](float) { system.Update(); });
    return system;
}

AnimationSystem* AnimationSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Update() {
    const auto game = static_cast<float>(runtime_.clock().deltaTime);
    const auto real = static_cast<float>(runtime_.clock().unscaledDeltaTime);
    // Advancing an animator runs event handlers, which may enable, disable or destroy other
    // animators. The loop therefore walks a snapshot, and tests each ref and its active state just
    // before use.
    for (const Ref<Animator>& ref : detail::AnimatorList::Of(runtime_).Snapshot()) {
        Animator* animator = ref.Get();
        if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
        animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? real : game);
    }
}

}  // namespace engine
