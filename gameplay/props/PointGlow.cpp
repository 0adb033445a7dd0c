/*
 * Maps intensity to halo opacity and scale, in LateUpdate so that changes made in Update show the
 * same frame.
 */
#include "gameplay/props/PointGlow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"

namespace gameplay {

void PointGlow::LateUpdate() {
    engine::SpriteRenderer* sprite = halo.Get();
    if (sprite == nullptr) return;
    // With the defaults, intensity 20 gives share 0.5 and scale 1.
    const float share = fullIntensity > 0 ? std::clamp(intensity / fullIntensity, 0.0f, 1.0f) : 0;
    sprite->color = {color.r, color.g, color.b, color.a * share};
    const float scale = minScale + (maxScale - minScale) * share;
    const engine::Vector3 now = sprite->transform().localScale();
    sprite->transform().SetLocalScale({scale, scale, now.z});
}

}  // namespace gameplay
