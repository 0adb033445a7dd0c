/*
 * Switches the character's camera and overlay together, on request or when the completion event
 * arrives.
 */
#include "content/character/ViewSwitch.h"

#include "core/EventManager.h"
#include "engine/core/GameObject.h"

namespace content::character {

void ViewSwitch::SetVisible(bool visible) {
    if (engine::Camera* c = camera.Get()) c->SetEnabled(visible);
    if (engine::GameObject* o = overlay.Get()) o->SetActive(visible);
}

bool ViewSwitch::visible() const {
    // The camera alone decides the answer; a missing one counts as hidden.
    const engine::Camera* c = camera.Get();
    return c != nullptr && c->enabled();
}

void ViewSwitch::Start() {
    // Read once, at the start: changing the flag later neither adds nor removes the listener.
    if (!showOnAllTaskComplete) return;
    core::EventManager::Instance().AddListener<gameplay::GameEvents::OnAllTaskComplete>(
        core::EventDelegate<gameplay::GameEvents::OnAllTaskComplete>(
            this, &ViewSwitch::OnAllTaskComplete),
        OnSceneObjectDestroy);
}

void ViewSwitch::OnAllTaskComplete(const gameplay::GameEvents::OnAllTaskComplete& /*event*/) {
    SetVisible(true);
}

}  // namespace content::character
