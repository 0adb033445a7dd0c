#pragma once

#include <string>
#include <vector>

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace gameplay {

struct SpawnIngredientVfxEvent;

/// Shows the visual effect of a pressed item, each effect at most once per scene.
class SpawnToppingVfx : public core::BaseComponent {
public:
    /// Names of the effects already shown.
    std::vector<std::string> vfxKeys;
    /// Where effects appear; its own transform when unset.
    engine::Ref<engine::Transform> SpawnPoint;

    void OnSpawnVfx(const SpawnIngredientVfxEvent& event);

protected:
    void Start() override;
};

}  // namespace gameplay
