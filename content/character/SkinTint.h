#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"

namespace content::character {

/// Shows each body part's "_Color", brightened by its "_EmissionColor", through the tint of the
/// textured shader the parts draw with. Reads each renderer's material anew every frame: the
/// ending handler swaps in a copy of its own before tweening.
class SkinTint : public engine::Component {
public:
    static constexpr const char* kTintUniform = "u_Tint";

    std::vector<engine::Ref<engine::MeshRenderer>> skins;

    /// Writes the tints now; the frame does it after the tweens and the animation.
    void Apply() const;

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace content::character
