/*
 * A RenderDevice whose state lives in plain members instead of on a GPU, so a test can drive the
 * layers above it and then ask what reached the device. Setters store the screen size and blend
 * mode, and const accessors hand back the counters, the last draw and clear, the bound target and
 * the shader sources. These are separate members with separate lifetimes: resetting the counters
 * leaves the rest as it was. Viewport and depth-test calls leave no trace at all.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

/// What the last accepted draw asked for.
struct NullDrawRecord {
    // Held as text rather than as a reference, so the record can still be read after the shader
    // itself is gone.
    std::string shader;
    // Only the sizes of the geometry are kept, not the vertices, indices or quads themselves.
    size_t vertices = 0;
    size_t indices = 0;
    size_t quads = 0;
    BlendMode blend = BlendMode::Alpha;
    DeviceMatrix mvp = kIdentityMatrix;
    // Held by value, so the record does not depend on the caller's material object staying alive.
    Material material;
    /// Null when drawn to the screen.
    std::shared_ptr<RenderTarget> target;
};

// The zero defaults are also the state that ResetCounts returns to.
struct NullDeviceCounts {
    int64_t drawCalls = 0;
    /// Draws with an invalid shader, which a real device skips too.
    int64_t skippedDraws = 0;
    int64_t vertices = 0;
    int64_t quads = 0;
    int64_t clears = 0;
    int64_t texturesCreated = 0;
    int64_t renderTargetsCreated = 0;
    int64_t shadersCreated = 0;
    int64_t readBacks = 0;
};

struct NullShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

/// Accepts every call, draws nothing and counts; read-back gives transparent black. For testing
/// the layers above the device without a GPU.
class NullDevice : public RenderDevice {
public:
    explicit NullDevice(PixelSize screen = {1280, 720});

    // The size is stored as given, and DrawableSize reports it from the next call on.
    void SetDrawableSize(PixelSize size) { screen_ = size; }
    const NullDeviceCounts& Counts() const { return counts_; }
    // Clears the counters only; the last draw, clear colour, blend mode, target and shader list
    // carry over, so LastDraw may still describe a draw from before the reset.
    void ResetCounts() { counts_ = {}; }
    // Refers to the member itself, so copy the record before drawing again if two draws are to be
    // compared.
    const std::optional<NullDrawRecord>& LastDraw() const { return lastDraw_; }
    std::optional<Color> LastClearColor() const { return lastClear_; }
    BlendMode CurrentBlendMode() const { return blend_; }
    const std::shared_ptr<RenderTarget>& CurrentTarget() const { return target_; }
    /// Every program asked for, in order, with the sources as given.
    const std::vector<NullShaderSource>& ShaderSources() const { return shaders_; }

    using RenderDevice::CreateTexture;
    // Overriding this overload would hide the base class's PixelBuffer overload from callers
    // holding a NullDevice; the using declaration above keeps it reachable.
    std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const uint8_t> rgba,
                                           TextureFilter filter = TextureFilter::Linear,
                                           TextureWrap wrap = TextureWrap::Clamp) override;
    void UpdateTexture(Texture& texture, int width, int height,
                       std::span<const uint8_t> rgba) override;
    void SetTextureSampling(Texture& texture, TextureFilter filter, TextureWrap wrap) override;
    std::shared_ptr<RenderTarget> CreateRenderTarget(
        int width, int height, bool withDepth = false,
        TextureFilter filter = TextureFilter::Linear) override;
    void RecreateRenderTarget(RenderTarget& target, int width, int height, bool withDepth) override;
    std::shared_ptr<Shader> CreateShader(std::string_view name, std::string_view vertexSource,
                                         std::string_view fragmentSource) override;
    void SetRenderTarget(std::shared_ptr<RenderTarget> target) override;
    void SetViewport(int, int, int, int) override {}
    void Clear(Color color) override;
    void SetBlendMode(BlendMode mode) override { blend_ = mode; }
    void SetDepthTest(bool) override {}
    void DrawMesh(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                  const Shader& shader, const DeviceMatrix& mvp, const Material& material) override;
    void DrawMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                  const Shader& shader, const DeviceMatrix& mvp, const Material& material) override;
    void DrawQuads(std::span<const Quad> quads, const Shader& shader, const DeviceMatrix& mvp,
                   const Material& material) override;
    PixelBuffer ReadPixels() override;
    PixelSize DrawableSize() const override { return screen_; }
    PixelSize TargetSize() const override;

private:
    // Takes counts instead of spans, so the index width of a mesh cannot show up in a record.
    void Record(const Shader& shader, size_t vertices, size_t indices, size_t quads,
                const DeviceMatrix& mvp, const Material& material);

    PixelSize screen_;
    NullDeviceCounts counts_;
    std::optional<NullDrawRecord> lastDraw_;
    std::optional<Color> lastClear_;
    BlendMode blend_ = BlendMode::Alpha;
    // Shared ownership keeps a bound target alive even when the caller drops its own reference.
    std::shared_ptr<RenderTarget> target_;
    std::vector<NullShaderSource> shaders_;
};

}  // namespace engine
