#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Opacity and pointer rules for a whole sub-tree, combined with the groups above it unless
/// `ignoreParentGroups`.
class CanvasGroup final : public Component {
public:
    CanvasGroup() { SkipFrameCallbacks(); }

    /// Multiplies the opacity of everything below.
    float alpha = 1;
    /// False disables every control below (they still take the pointer, so nothing behind them
    /// reacts).
    bool interactable = true;
    /// False lets the pointer pass through everything below.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Whether the groups on `object` and above let its controls be used.
    static bool AllowsInteraction(const GameObject& object);
    /// The product of the groups' alphas on `object` and above.
    static float EffectiveAlpha(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
