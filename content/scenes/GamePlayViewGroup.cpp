#include "content/scenes/GamePlayViewGroup.h"

#include "engine/core/GameObject.h"

namespace content {

void ViewGroup::Show(bool shown) {
    // A scene going away takes the members with it; they need no switching then.
    if (gameObject().IsPendingDestroy()) return;
    for (auto& member : members) {
        if (member && !member->IsPendingDestroy() && member->activeSelf() != shown) {
            member->SetActive(shown);
        }
    }
}

engine::Ref<engine::GameObject> MakeViewGroup(const std::string& name,
                                              std::vector<engine::Ref<engine::GameObject>> members,
                                              bool active) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    object.AddComponent<ViewGroup>()->members = std::move(members);
    // Members keep their state: the group only passes later switches on.
    object.SetActive(active);
    return engine::Ref<engine::GameObject>(object);
}

}  // namespace content
