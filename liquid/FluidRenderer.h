#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class MeshFilter;
class MeshRenderer;
class RenderTexture;
}  // namespace engine

namespace liquid {

class ResizeQuadEffectController;

/// The drawing half of the fluid quad, next to its ResizeQuadEffectController on "EffectQuad"
/// (a child of "1-EffectCamera"): owns the particle layer's texture (and the background's for
/// refracting looks), binds them to the quad's fluid material and, after every frame's updates,
/// turns the controller's corners into the quad mesh, clamped to the effect camera's view.
class FluidRenderer : public engine::Component {
public:
    static constexpr const char* kEffectCameraName = "1-EffectCamera";
    static constexpr const char* kBackgroundCameraName = "0-BGCamera";
    static constexpr const char* kQuadName = "EffectQuad";

    engine::Ref<engine::GameObject> effectCamera;
    engine::Ref<engine::GameObject> backgroundCamera;
    engine::Ref<engine::Camera> cam;
    /// The effect camera's viewport corners (0, 0) and (1, 1) in world space at its near plane.
    engine::Vector3 pos;
    engine::Vector3 size;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshFilter> mf;
    /// World units added around the reported bounds, for particle pictures that reach further
    /// than the radius the particles report.
    float edgeMargin = 0;
    /// Finish the liquid at the particle layer's resolution (a FluidComposer on the effect
    /// camera) and only stretch it over the screen; off, the quad does all per screen pixel.
    bool composeAtLayerResolution = true;

    /// Width `sampleSize`, height in the main camera's aspect; a size of 0 or less logs
    /// "Sample tex is size 0" and leaves everything as it was.
    void RebuildRenderTexturesAll();
    /// Detaches the effect camera's target; the next frame builds the textures again.
    void AboutToRebuildAll();
    /// The quad over the stored particle bounds, never beyond the effect camera's view.
    void RebuildMesh();

    const std::shared_ptr<engine::RenderTexture>& effectTexture() const { return effectTexture_; }
    const std::shared_ptr<engine::RenderTexture>& backgroundTexture() const {
        return backgroundTexture_;
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    ResizeQuadEffectController* Controller() const;
    void FindCameras();
    void UpdateMaterial();
    void UpdateComposer();
    bool TexturesLost() const;
    /// Draws the background for refraction only while some liquid refracts.
    void UpdateBackgroundCamera();

    std::shared_ptr<engine::RenderTexture> effectTexture_;
    std::shared_ptr<engine::RenderTexture> backgroundTexture_;
    /// The background camera was switched off here (and only then is switched on again here).
    bool backgroundIdle_ = false;
};

}  // namespace liquid
