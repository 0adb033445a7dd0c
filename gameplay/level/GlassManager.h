#pragma once

#include "core/BaseComponent.h"
#include "gameplay/Ingredient.h"

namespace gameplay {

/// The glass slot of a gameplay scene: holds one copy of the chosen glass's template.
class GlassManager : public core::BaseComponent {
public:
    /// Place the catalogue's first glass when the scene starts.
    bool SetActiveGlassAtStart = true;

    void SetGlass(Ingredient& ingredient, bool isUnlockByReward);

protected:
    void Awake() override;
};

}  // namespace gameplay
