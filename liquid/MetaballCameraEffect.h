#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/graphics/CameraEffect.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace liquid {

/// The full-screen form of the fluid: `bgCamera` draws the scene behind the liquid into a
/// screen-sized texture; this camera's own picture (the particles) is then drawn over it
/// through `cutOutMaterial`, which thresholds it into liquid.
class MetaballCameraEffect : public engine::CameraEffect {
public:
    std::shared_ptr<engine::Material> cutOutMaterial;
    engine::Ref<engine::Camera> bgCamera;
    std::shared_ptr<engine::RenderTexture> bgTargetTexture;
    /// The quarter-size texture the particles are thresholded from.
    std::shared_ptr<engine::RenderTarget> buffer;

    void OnRenderImage(engine::RenderSystem& renderer,
                       const std::shared_ptr<engine::RenderTarget>& source,
                       const std::shared_ptr<engine::RenderTarget>& destination) override;

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace liquid
