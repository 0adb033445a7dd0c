#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

class Camera;
namespace detail {
class DrawList;
}

/// What the last frame drew.
struct RenderStats {
    int cameras = 0;
    /// Sprites, trails, meshes and particle systems drawn, counted once per camera.
    int64_t objects = 0;
    int64_t particles = 0;
    int64_t drawCalls = 0;
};

/// Draws the scene every frame: each enabled camera, those with a target texture first, then by
/// depth, clears its target and draws the renderers on its culling layers, by sorting order and
/// then back to front. The device is borrowed and must outlive the runtime.
class RenderSystem : public RuntimeSystem {
public:
    explicit RenderSystem(RenderDevice& device, std::filesystem::path shaderRoot = {});
    ~RenderSystem() override;

    /// Adds a render system drawing with `device` to the current runtime's render phase.
    static RenderSystem& Install(RenderDevice& device, std::filesystem::path shaderRoot = {});
    /// The current runtime's render system, or null when it has none (headless logic tests).
    static RenderSystem* Current();

    RenderDevice& device() { return device_; }
    ShaderLibrary& shaders() { return shaders_; }
    const RenderStats& stats() const { return stats_; }
    /// The soft round dot drawn for particles and for sprites without a texture.
    const std::shared_ptr<Texture>& particleDot() const { return particleDot_; }

    /// Draws the frame; the runtime's render phase calls it.
    void Render();
    /// Draws one camera now, into its target texture or the screen.
    void RenderCamera(Camera& camera);

    /// Draws `source` over the whole of `destination` (null: the screen), through `material` when
    /// given (the source is bound as "_MainTex"), else as is. Blending is off unless `blend` says.
    void Blit(const std::shared_ptr<Texture>& source,
              const std::shared_ptr<RenderTarget>& destination, const Material* material = nullptr,
              BlendMode blend = BlendMode::None);
    /// Blit over only the part (u0, v0, u1, v1) of the destination, from the same part of the
    /// source; the rest of the destination is left as it is.
    void BlitRegion(const std::shared_ptr<Texture>& source,
                    const std::shared_ptr<RenderTarget>& destination, const Material* material,
                    BlendMode blend, const std::array<float, 4>& uvRect);
    /// A pooled target; hand it back with ReleaseTemporary.
    std::shared_ptr<RenderTarget> GetTemporary(int width, int height, bool withDepth = false);
    void ReleaseTemporary(std::shared_ptr<RenderTarget> target);

    /// `material` with its render and image textures swapped for what the device samples. The
    /// reference stays valid until the next call.
    const Material& ResolveMaterial(const Material& material);

private:
    void DrawCamera(Camera& camera, const std::shared_ptr<RenderTarget>& target);

    RenderDevice& device_;
    ShaderLibrary shaders_;
    std::unique_ptr<detail::DrawList> drawList_;
    RenderStats stats_;
    Material resolved_;
    std::shared_ptr<Texture> particleDot_;
    struct Temporary {
        std::shared_ptr<RenderTarget> target;
        bool depth = false;
    };
    std::vector<Temporary> freeTemporaries_;
    Connection phase_;
};

}  // namespace engine
