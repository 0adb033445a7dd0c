/*
 * Combines the canvas groups found on an object and up its parents into one answer for interaction
 * and one for alpha. OnEnable and OnDisable keep a count of enabled groups, which lets VisitGroups
 * return at once when there are none; the two must stay paired.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

struct EnabledGroups {
    int count = 0;
};

// Called for every control every frame: nothing to walk while no group is enabled, no lists
// made, the Transform skipped. Stops when `visit` returns false.
template <class F>
void VisitGroups(const GameObject& object, F&& visit) {
    auto* enabled = FindService<EnabledGroups>();
    if (enabled == nullptr || enabled->count <= 0) return;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        const auto& components = o->components();
        for (size_t i = 1; i < components.size(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(components[i].get());
            if (group != nullptr && group->enabled() && !visit(*group)) return;
        }
    }
}

}  // namespace

void CanvasGroup::OnEnable() {
    ++Service<EnabledGroups>().count;
}

void CanvasGroup::OnDisable() {
    if (auto* enabled = FindService<EnabledGroups>()) --enabled->count;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    VisitGroups(object, [&](const CanvasGroup& group) {
        if (!group.interactable) allowed = false;
        // One group that is not interactable settles the answer, so the walk stops there.
        return allowed && !group.ignoreParentGroups;
    });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    VisitGroups(object, [&](const CanvasGroup& group) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // still applies its own alpha.
        alpha *= group.alpha;
        return !group.ignoreParentGroups;
    });
    return alpha;
}

}  // namespace engine
