#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Runtime;
}  // namespace engine

namespace engine::detail {

/// The enabled animators of one runtime, in the order they were enabled. Kept apart from the
/// system, so animators enabled before it was installed still run.
class AnimatorList {
public:
    static AnimatorList& Of(Runtime& runtime);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    /// A copy: animators enabled or disabled while it is walked take effect next frame.
    std::vector<Ref<Animator>> Snapshot();
    /// True the first time only: for a single "no animation system" line.
    bool FirstWithoutSystem();

private:
    std::vector<Ref<Animator>> animators_;
    bool warned_ = false;
};

}  // namespace engine::detail
