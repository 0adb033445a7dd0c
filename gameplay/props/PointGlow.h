#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class SpriteRenderer;
}

namespace gameplay {

/// A point light as the renderer can show one: a soft additive halo whose opacity and size
/// follow `intensity`, reaching full strength at `fullIntensity`.
class PointGlow : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> halo;
    float intensity = 0;
    float fullIntensity = 40;
    engine::Color color = engine::Color::white();
    /// Halo scale at zero and at full intensity.
    float minScale = 0.6f;
    float maxScale = 1.4f;

protected:
    void LateUpdate() override;
};

}  // namespace gameplay
