/*
 * Adds each skin material's glow to its base colour and writes the sum to the shader's tint.
 */
#include "content/character/SkinTint.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace content::character {

void SkinTint::Apply() const {
    for (const auto& ref : skins) {
        engine::MeshRenderer* renderer = ref.Get();
        if (renderer == nullptr || renderer->material == nullptr) continue;
        engine::Material& m = *renderer->material;
        engine::Color c = m.GetColor("_Color");
        const engine::Color glow = m.GetColor("_EmissionColor", {0, 0, 0, 1});
        // Capped at 1, so 0.8 with a glow of 0.5 gives 1; alpha stays that of "_Color".
        c.r = std::min(1.0f, c.r + glow.r);
        c.g = std::min(1.0f, c.g + glow.g);
        c.b = std::min(1.0f, c.b + glow.b);
        m.SetColor(kTintUniform, c);
    }
}

}  // namespace content::character
