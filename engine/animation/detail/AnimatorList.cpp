/*
 * Holds the enabled animators of a runtime in one vector, from which Add, Remove and Snapshot also
 * drop references that have gone empty.
 */
#include "engine/animation/detail/AnimatorList.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

AnimatorList& AnimatorList::Of(Runtime& runtime) {
    return runtime.services().Get<AnimatorList>();
}

void AnimatorList::Add(Animator& animator) {
    // Removing first keeps an animator listed once; adding it again moves it to the end.
    Remove(animator);
    animators_.emplace_back(animator);
}

void AnimatorList::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.Get() == &animator; });
}

std::vector<Ref<Animator>> AnimatorList::Snapshot() {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    return animators_;
}

bool AnimatorList::FirstWithoutSystem() {
    return !std::exchange(warned_, true);
}

}  // namespace engine::detail
