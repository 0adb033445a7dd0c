#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/CameraEffect.h"
#include "engine/render/Material.h"

namespace liquid {

class FluidRenderer;

/// On "1-EffectCamera": turns the particle layer it has just drawn into the finished liquid at
/// the layer's own resolution, over the quad's part only, so the quad on the screen just
/// stretches the result. What the fluid costs then follows the sample size, not the screen.
class FluidComposer : public engine::CameraEffect {
public:
    engine::Ref<FluidRenderer> fluid;

    void OnRenderImage(engine::RenderSystem& renderer,
                       const std::shared_ptr<engine::RenderTarget>& source,
                       const std::shared_ptr<engine::RenderTarget>& destination) override;

private:
    engine::Material compose_;
};

}  // namespace liquid
