#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/gles/GlesResources.h"
#include "engine/render/gles/GlesStreamBuffer.h"

namespace engine {

/// Where "the screen" is: framebuffer 0 of a window, or the off-screen one of a headless
/// context, and its size in pixels.
struct GlesScreen {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
};

/// OpenGL ES 3.0 device. Needs its context current on the calling thread for its whole life.
class GlesDevice : public RenderDevice {
public:
    /// `screen` is asked whenever the screen is bound, so a resized window is picked up.
    explicit GlesDevice(std::function<GlesScreen()> screen);
    ~GlesDevice() override;
    GlesDevice(const GlesDevice&) = delete;
    GlesDevice& operator=(const GlesDevice&) = delete;

    using RenderDevice::CreateTexture;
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
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(Color color) override;
    void SetBlendMode(BlendMode mode) override;
    void SetDepthTest(bool enabled) override;

    void DrawMesh(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                  const Shader& shader, const DeviceMatrix& mvp, const Material& material) override;
    void DrawMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                  const Shader& shader, const DeviceMatrix& mvp, const Material& material) override;
    void DrawQuads(std::span<const Quad> quads, const Shader& shader, const DeviceMatrix& mvp,
                   const Material& material) override;

    PixelBuffer ReadPixels() override;
    PixelSize DrawableSize() const override;
    PixelSize TargetSize() const override;

    /// GL draw calls issued since construction; a batch of quads counts once per chunk.
    int64_t DrawCallCount() const { return drawCalls_; }
    /// Times the streaming buffers had to grow; constant once batches stop getting larger.
    int BufferGrowths() const;

private:
    const GlesShader* Prepare(const Shader& shader, const DeviceMatrix& mvp,
                              const Material& material);
    bool StreamVertices(std::span<const Vertex> vertices);
    void DrawIndexed(const void* indices, size_t count, size_t indexSize, GLenum type);
    template <class Index>
    void DrawMeshWith(std::span<const Vertex> vertices, std::span<const Index> indices,
                      const Shader& shader, const DeviceMatrix& mvp, const Material& material,
                      GLenum indexType);
    GlesTexture* Own(Texture& texture, const char* operation);
    bool AllocateTarget(GlesRenderTarget& target, int width, int height, bool withDepth);
    void ApplyViewport();

    std::function<GlesScreen()> screen_;
    std::shared_ptr<GlesGraveyard> graveyard_;
    std::shared_ptr<RenderTarget> target_;
    GLuint boundFramebuffer_ = 0;
    PixelSize targetSize_;
    int viewport_[4] = {0, 0, 0, 0};
    GLuint vertexArray_ = 0;
    GLuint quadIndices_ = 0;
    std::unique_ptr<GlesStreamBuffer> vertexStream_;
    std::unique_ptr<GlesStreamBuffer> indexStream_;
    std::shared_ptr<GlesTexture> white_;
    GLint maxTextureSize_ = 0;
    GLint maxTextureUnits_ = 0;
    int64_t drawCalls_ = 0;
};

}  // namespace engine
