#include "content/level/StrawStand.h"

#include "content/templates/GlassShape.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/GameEvents.h"

namespace content::level {

void StrawStand::Start() {
    core::EventManager::Instance().AddListener<gameplay::GameEvents::OnSelectNewGlass>(
        core::EventDelegate<gameplay::GameEvents::OnSelectNewGlass>(this, &StrawStand::OnNewGlass),
        OnSceneObjectDestroy);
    Follow();
}

void StrawStand::OnNewGlass(const gameplay::GameEvents::OnSelectNewGlass&) {
    Follow();
}

void StrawStand::Follow() {
    if (!GlassSlot || !StrawPoint) return;
    // The old glass is destroyed at the end of the frame: the newest copy is the last child.
    const templates::GlassShape* shape = nullptr;
    for (int i = GlassSlot->childCount(); i-- > 0 && shape == nullptr;) {
        shape = GlassSlot->GetChild(i).gameObject().GetComponent<templates::GlassShape>();
    }
    if (shape == nullptr) return;
    const engine::Vector3 at =
        GlassSlot->TransformPoint({shape->StrawPoint.x, shape->StrawPoint.y, 0});
    StrawPoint->SetPosition({at.x, at.y, 0});
    // Straws are as tall as the glasses are drawn: they grow with the slot.
    const engine::Vector3 scale = GlassSlot->localScale();
    StrawPoint->SetLocalScale({scale.x, scale.y, 1});
}

}  // namespace content::level
