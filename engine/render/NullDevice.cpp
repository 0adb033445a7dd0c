/*
 * Implements the render device without drawing anything: resources carry only their descriptions,
 * and calls are turned into counters and records. Both DrawMesh overloads and DrawQuads end in
 * Record, which combines their sizes with the current blend mode and target. The target set last
 * also decides the size that ReadPixels returns.
 */
#include "engine/render/NullDevice.h"

#include <algorithm>

namespace engine {

namespace {

// Lets the device change a texture's size and sampling through the base class's setters; pixels
// are not kept.
class NullTexture : public Texture {
public:
    using Texture::Texture;
    void Describe(int width, int height) { SetSize(width, height); }
    void DescribeSampling(TextureFilter filter, TextureWrap wrap) { SetSampling(filter, wrap); }
};

class NullRenderTarget : public RenderTarget {
public:
    // The base is initialised before color_, so it receives the pointer before the move empties
    // it.
    NullRenderTarget(std::shared_ptr<NullTexture> color, bool withDepth)
        : RenderTarget(color, withDepth), color_(std::move(color)) {}
    void Describe(int width, int height, bool withDepth) {
        color_->Describe(width, height);
        SetHasDepth(withDepth);
    }

private:
    std::shared_ptr<NullTexture> color_;
};

class NullShader : public Shader {
public:
    using Shader::Shader;
    // There is no compiler to reject the source, so even empty source gives a valid shader.
    bool IsValid() const override { return true; }
};

// Creation raises bad sizes to 1, so 0x-5 becomes 1x1, whereas the update methods ignore such
// sizes.
int AtLeastOne(int value) {
    return std::max(value, 1);
}

}  // namespace

NullDevice::NullDevice(PixelSize screen) : screen_(screen) {}

std::shared_ptr<Texture> NullDevice::CreateTexture(int width, int height, std::span<const uint8_t>,
                                                   TextureFilter filter, TextureWrap wrap) {
    ++counts_.texturesCreated;
    return std::make_shared<NullTexture>(AtLeastOne(width), AtLeastOne(height), filter, wrap);
}

void NullDevice::UpdateTexture(Texture& texture, int width, int height,
                               std::span<const uint8_t> rgba) {
    // A texture of another class yields null here and is left untouched.
    auto* null = dynamic_cast<NullTexture*>(&texture);
    if (null == nullptr || width <= 0 || height <= 0) return;
    // Demands four bytes for each pixel: 2x2 needs exactly 16, and any other length leaves the old
    // size in place.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
    null->Describe(width, height);
}

void NullDevice::SetTextureSampling(Texture& texture, TextureFilter filter, TextureWrap wrap) {
    if (auto* null = dynamic_cast<NullTexture*>(&texture)) null->DescribeSampling(filter, wrap);
}

std::shared_ptr<RenderTarget> NullDevice::CreateRenderTarget(int width, int height, bool withDepth,
                                                             TextureFilter filter) {
    ++counts_.renderTargetsCreated;
    auto color = std::make_shared<NullTexture>(AtLeastOne(width), AtLeastOne(height), filter,
                                               TextureWrap::Clamp);
    return std::make_shared<NullRenderTarget>(std::move(color), withDepth);
}

// Changes the target in place, so existing holders see the new size, and it does not count as a
// creation.
void NullDevice::RecreateRenderTarget(RenderTarget& target, int width, int height, bool withDepth) {
    auto* null = dynamic_cast<NullRenderTarget*>(&target);
    if (null == nullptr || width <= 0 || height <= 0) return;
    null->Describe(width, height, withDepth);
}

std::shared_ptr<Shader> NullDevice::CreateShader(std::string_view name,
                                                 std::string_view vertexSource,
                                                 std::string_view fragmentSource) {
    ++counts_.shadersCreated;
    // Sources are kept in creation order, and creating the same name twice adds two entries.
    shaders_.push_back({std::string(name), std::string(vertexSource), std::string(fragmentSource)});
    return std::make_shared<NullShader>(std::string(name));
}

void NullDevice::SetRenderTarget(std::shared_ptr<RenderTarget> target) {
    // Shared ownership keeps the target alive while it is bound; null selects the screen.
    target_ = std::move(target);
}

void NullDevice::Clear(Color color) {
    ++counts_.clears;
    lastClear_ = color;
}

void NullDevice::Record(const Shader& shader, size_t vertices, size_t indices, size_t quads,
                        const DeviceMatrix& mvp, const Material& material) {
    // A draw without vertices leaves no trace, not even in skippedDraws, because this test comes
    // before the shader check.
    if (vertices == 0) return;
    if (!shader.IsValid()) {
        ++counts_.skippedDraws;
        return;
    }
    ++counts_.drawCalls;
    counts_.vertices += static_cast<int64_t>(vertices);
    counts_.quads += static_cast<int64_t>(quads);
    // Overwrites the previous record, so just the latest counted draw can be inspected; a skipped
    // one leaves it as it was.
    lastDraw_ =
        NullDrawRecord{shader.Name(), vertices, indices, quads, blend_, mvp, material, target_};
}

void NullDevice::DrawMesh(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                          const Shader& shader, const DeviceMatrix& mvp, const Material& material) {
    Record(shader, vertices.size(), indices.size(), 0, mvp, material);
}

void NullDevice::DrawMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                          const Shader& shader, const DeviceMatrix& mvp, const Material& material) {
    // Index width makes no difference here, since only the number of indices is recorded.
    Record(shader, vertices.size(), indices.size(), 0, mvp, material);
}

void NullDevice::DrawQuads(std::span<const Quad> quads, const Shader& shader,
                           const DeviceMatrix& mvp, const Material& material) {
    // Each quad counts as two triangles sharing four vertices: 3 quads give 12 vertices and 18
    // indices.
    Record(shader, quads.size() * 4, quads.size() * 6, quads.size(), mvp, material);
}

PixelBuffer NullDevice::ReadPixels() {
    ++counts_.readBacks;
    PixelSize size = TargetSize();
    // The buffer has the right size, but nothing drawn or cleared earlier shows up in it.
    return PixelBuffer(size.width, size.height);
}

PixelSize NullDevice::TargetSize() const {
    return target_ ? PixelSize{target_->Width(), target_->Height()} : screen_;
}

}  // namespace engine
