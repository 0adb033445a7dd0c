#include "gameplay/props/LavaColorPicker.h"

#include "engine/core/Random.h"
#include "liquid/Hydrell_Spawner.h"

namespace gameplay {

void LavaColorPicker::Start() {
    StartCoroutine(Flicker());
}

engine::Routine LavaColorPicker::Flicker() {
    while (true) {
        co_yield engine::WaitForSeconds{kInterval};
        liquid::Hydrell_Spawner* spawner = Spawner.Get();
        // Without colours there is nothing to pick; the lava keeps its own.
        if (spawner == nullptr || Colors.empty()) continue;
        const int last = static_cast<int>(Colors.size()) - 1;
        spawner->FillColor = Colors[static_cast<size_t>(engine::Random::Range(0, last + 1))];
    }
}

}  // namespace gameplay
