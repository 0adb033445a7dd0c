/*
 * Answers item-effect events by placing a copy of the effect's template under a spawn point.
 * Templates are told apart by object name alone, so two that share a name count as one effect. The
 * names build up in the component and are not cleared here.
 */
#include "gameplay/props/SpawnToppingVfx.h"

#include <algorithm>

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "gameplay/GameEvents.h"

namespace gameplay {

void SpawnToppingVfx::Start() {
    core::EventManager::Instance().AddListener<SpawnIngredientVfxEvent>(
        core::EventDelegate<SpawnIngredientVfxEvent>(this, &SpawnToppingVfx::OnSpawnVfx),
        OnSceneObjectDestroy);
}

void SpawnToppingVfx::OnSpawnVfx(const SpawnIngredientVfxEvent& event) {
    const engine::GameObject* vfx = event.vfx.Get();
    if (vfx == nullptr) {
        engine::Log::Warning("SpawnToppingVfx: an item effect without a template; nothing shown");
        return;
    }
    if (std::find(vfxKeys.begin(), vfxKeys.end(), vfx->name) != vfxKeys.end()) return;
    vfxKeys.push_back(vfx->name);
    if (!SpawnPoint) SpawnPoint = engine::Ref<engine::Transform>(transform());
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*vfx, SpawnPoint.Get());
    if (!copy) return;
    // Zero offset and unit scale in local space make the copy take the spawn point's place and
    // size, whatever the template carried.
    copy->transform().SetLocalPosition(engine::Vector3::zero());
    copy->transform().SetLocalScale(engine::Vector3::one());
}

}  // namespace gameplay
