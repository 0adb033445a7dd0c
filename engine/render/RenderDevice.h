#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// Alpha and Additive weight the source colour by its alpha; Additive sums alpha too, which is
/// how overlapping soft particles build up a field. Premultiplied expects rgb already * alpha.
enum class BlendMode { None, Alpha, Additive, Premultiplied };

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// Column-major, as Matrix4x4::m; multiplies a_Position, uploaded as the uniform u_MVP.
using DeviceMatrix = std::array<float, 16>;

constexpr DeviceMatrix kIdentityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

/// The low-level drawing interface. Every call is safe with bad input: it logs and does
/// nothing, or returns a harmless default. Pixel rectangles (viewport, read-back) have their
/// origin at the top-left of the bound target.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// `rgba` holds width * height * 4 bytes, rows from the top; empty leaves it transparent.
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height,
                                                   std::span<const uint8_t> rgba,
                                                   TextureFilter filter = TextureFilter::Linear,
                                                   TextureWrap wrap = TextureWrap::Clamp) = 0;
    std::shared_ptr<Texture> CreateTexture(const PixelBuffer& image,
                                           TextureFilter filter = TextureFilter::Linear,
                                           TextureWrap wrap = TextureWrap::Clamp) {
        return CreateTexture(image.width, image.height, image.pixels, filter, wrap);
    }
    /// Replaces the contents; a different size re-allocates it.
    virtual void UpdateTexture(Texture& texture, int width, int height,
                               std::span<const uint8_t> rgba) = 0;
    virtual void SetTextureSampling(Texture& texture, TextureFilter filter, TextureWrap wrap) = 0;

    virtual std::shared_ptr<RenderTarget> CreateRenderTarget(
        int width, int height, bool withDepth = false,
        TextureFilter filter = TextureFilter::Linear) = 0;
    /// Re-allocates the buffers at a new size (e.g. after a window resize); the contents are lost.
    virtual void RecreateRenderTarget(RenderTarget& target, int width, int height,
                                      bool withDepth) = 0;

    /// `name` labels the log: errors read "<name>.vert:LINE: ..." or "<name>.frag:LINE: ...".
    virtual std::shared_ptr<Shader> CreateShader(std::string_view name,
                                                 std::string_view vertexSource,
                                                 std::string_view fragmentSource) = 0;

    /// Null binds the screen. Also resets the viewport to the whole target.
    virtual void SetRenderTarget(std::shared_ptr<RenderTarget> target) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void Clear(Color color) = 0;
    /// Initially Alpha.
    virtual void SetBlendMode(BlendMode mode) = 0;
    /// Off initially; only has an effect on a target with a depth buffer.
    virtual void SetDepthTest(bool enabled) = 0;

    /// Empty indices draw the vertices as a triangle list.
    virtual void DrawMesh(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                          const Shader& shader, const DeviceMatrix& mvp,
                          const Material& material) = 0;
    virtual void DrawMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                          const Shader& shader, const DeviceMatrix& mvp,
                          const Material& material) = 0;
    /// Many rectangles in one draw call, through a buffer that is reused every frame.
    virtual void DrawQuads(std::span<const Quad> quads, const Shader& shader,
                           const DeviceMatrix& mvp, const Material& material) = 0;

    /// The whole bound target, rows from the top.
    virtual PixelBuffer ReadPixels() = 0;
    /// The screen (window drawable or headless surface) in pixels.
    virtual PixelSize DrawableSize() const = 0;
    /// Size of the bound target.
    virtual PixelSize TargetSize() const = 0;
};

}  // namespace engine
