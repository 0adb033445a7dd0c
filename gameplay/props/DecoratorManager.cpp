/*
 * Runs a spawner from the pointer button and recolours it between pours.
 */
#include "gameplay/props/DecoratorManager.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "liquid/Hydrell_Spawner.h"

namespace gameplay {

void DecoratorManager::Update() {
    liquid::Hydrell_Spawner* spawner = Spawner.Get();
    if (spawner == nullptr) return;
    if (engine::Input::GetMouseButton(0))
        spawner->Spawn();
    else
        spawner->StopSpawning();
    // Picking on release keeps one colour for a whole pour. The index stays in bounds only while
    // Range excludes count.
    if (engine::Input::GetMouseButtonUp(0) && !_colors.empty()) {
        const int count = static_cast<int>(_colors.size());
        spawner->FillColor = _colors[static_cast<size_t>(engine::Random::Range(0, count))];
    }
}

}  // namespace gameplay
