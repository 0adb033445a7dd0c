/*
 * Turns device-independent draw requests into OpenGL ES calls on the current context. A draw goes
 * through Prepare, which makes the shader's program current and uploads matrix and material, then
 * copies its vertices into a streaming buffer, points the attributes at the copied region and
 * issues the GL call. Textures, targets and shaders carry the device's graveyard_, which also
 * serves as the mark of ownership checked before they are used. SetRenderTarget records
 * framebuffer and size in boundFramebuffer_ and targetSize_, and viewport placement, target
 * allocation and pixel reading depend on both.
 */
#include "engine/render/gles/GlesDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gles/GlesMaterialUpload.h"
#include "engine/render/gles/GlesShaderCompiler.h"

namespace engine {

namespace {

static_assert(std::is_standard_layout_v<Vertex>, "vertex fields are addressed by offsetof");

// 16-bit indices reach 65536 vertices, four per quad; bigger batches go in several chunks.
constexpr size_t kMaxQuadsPerChunk = 16384;
// Starting sizes only: 1 MiB for vertices and 256 KiB for indices. BufferGrowths reports how often
// larger batches forced the streams beyond them.
constexpr size_t kInitialVertexBytes = size_t{1} << 20;
constexpr size_t kInitialIndexBytes = size_t{256} << 10;

// Widens both factors before multiplying, so the product is not computed in int. A 2x2 RGBA8 image
// gives 2 * 2 * 4 = 16. Callers rule out negative sizes first, as a negative int would turn into a
// huge size_t.
size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

GLint FilterValue(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

GLint WrapValue(TextureWrap wrap) {
    return wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Works on whichever texture is bound to GL_TEXTURE_2D. The minifying filter has to be set even
// for plain use: GL's default expects mipmaps, and a texture with only level 0, as made here,
// would then be incomplete and sample as black.
void ApplySampling(TextureFilter filter, TextureWrap wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterValue(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterValue(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapValue(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapValue(wrap));
}

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer; this cast
// puts an offset into that form.
const void* ByteOffset(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Describes the interleaved Vertex layout starting `base` bytes into the vertex stream.
// glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// the stream has to be bound here. It is repeated for each upload because the region's offset can
// change.
void PointAttributes(size_t base) {
    constexpr GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(kGlesPositionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(Vertex, position)));
    glVertexAttribPointer(kGlesUvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(Vertex, uv)));
    glVertexAttribPointer(kGlesColorSlot, 4, GL_FLOAT, GL_FALSE, stride,
                          ByteOffset(base + offsetof(Vertex, color)));
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Scans the whole list, so its cost grows with the index count on each mesh draw. With 4 vertices,
// index 3 passes and index 4 fails; an empty list passes.
template <typename Index>
bool IndicesInRange(std::span<const Index> indices, size_t vertexCount) {
    for (Index index : indices) {
        if (static_cast<size_t>(index) >= vertexCount) return false;
    }
    return true;
}

}  // namespace

GlesDevice::GlesDevice(std::function<GlesScreen()> screen)
    : screen_(std::move(screen)), graveyard_(std::make_shared<GlesGraveyard>()) {
    // glGetString returns null when no context is current, which makes it a cheap probe.
    // Construction carries on after the message.
    if (glGetString(GL_VERSION) == nullptr) {
        Log::Error("GlesDevice: no OpenGL ES context is current; nothing will be drawn");
    }
    // A failed query leaves the field at its initial 0, which the std::max calls below then raise
    // to a usable limit. CreateTexture checks sizes against maxTextureSize_, so this must come
    // before white_ is made.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &maxTextureUnits_);
    // The minimums every ES 3.0 driver guarantees, should the query have failed.
    maxTextureSize_ = std::max(maxTextureSize_, 2048);
    maxTextureUnits_ = std::max(maxTextureUnits_, 16);
    // Alignment 1 means rows follow each other without padding, for uploads and for ReadPixels
    // alike. That is the layout PixelBytes counts.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // This one vertex array stays bound for the device's whole life. It stores the enabled
    // attribute slots, the attribute pointers and the element buffer binding, so it must be bound
    // before the steps below that set them.
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    vertexStream_ = std::make_unique<GlesStreamBuffer>(GL_ARRAY_BUFFER, kInitialVertexBytes);
    indexStream_ = std::make_unique<GlesStreamBuffer>(GL_ELEMENT_ARRAY_BUFFER, kInitialIndexBytes);
    for (GLuint slot : {kGlesPositionSlot, kGlesUvSlot, kGlesColorSlot}) {
        glEnableVertexAttribArray(slot);
    }

    // Quad indices follow a fixed pattern, so they are built once and shared by all DrawQuads
    // chunks. Quad 1 has base 4 and gets 4, 5, 6, 6, 7, 4. The last quad, 16383, has base 65532
    // and ends at vertex 65535, the largest value a uint16_t holds.
    std::vector<uint16_t> quadIndices(kMaxQuadsPerChunk * 6);
    for (size_t q = 0; q < kMaxQuadsPerChunk; ++q) {
        auto base = static_cast<uint16_t>(q * 4);
        const uint16_t corners[6] = {0, 1, 2, 2, 3, 0};
        for (size_t k = 0; k < 6; ++k) {
            quadIndices[q * 6 + k] = static_cast<uint16_t>(base + corners[k]);
        }
    }
    glGenBuffers(1, &quadIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(quadIndices.size() * sizeof(uint16_t)), quadIndices.data(),
                 GL_STATIC_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = std::static_pointer_cast<GlesTexture>(
        CreateTexture(1, 1, white, TextureFilter::Nearest, TextureWrap::Repeat));

    // Puts the context into a known state instead of relying on what ran in it before. The last
    // call already asks the `screen` callback for its framebuffer and size, so the callback must
    // be usable during construction.
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    SetDepthTest(false);
    SetBlendMode(BlendMode::Alpha);
    SetRenderTarget(nullptr);
}

// The device's own references are dropped before the flush, so that resources released through the
// graveyard are covered by it. All of this issues GL calls, which is why the context must still be
// current here.
GlesDevice::~GlesDevice() {
    target_.reset();
    white_.reset();
    graveyard_->Flush();
    vertexStream_.reset();
    indexStream_.reset();
    if (quadIndices_ != 0) glDeleteBuffers(1, &quadIndices_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

std::shared_ptr<Texture> GlesDevice::CreateTexture(int width, int height,
                                                   std::span<const uint8_t> rgba,
                                                   TextureFilter filter, TextureWrap wrap) {
    graveyard_->Flush();
    // Declared outside the branches because `rgba` may become a view into it, and the pixels must
    // live until glTexImage2D has copied them.
    std::vector<uint8_t> fill;
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
        Log::Error("GlesDevice::CreateTexture: size " + SizeText(width, height) +
                   " is not possible here; made a 1x1 white texture instead");
        width = 1;
        height = 1;
        fill = {255, 255, 255, 255};
        rgba = fill;
    } else if (!rgba.empty() && rgba.size() != PixelBytes(width, height)) {
        Log::Error("GlesDevice::CreateTexture: " + std::to_string(rgba.size()) +
                   " bytes given for " + SizeText(width, height) + " RGBA8; left it transparent");
        rgba = {};
    }
    // Reached for a caller that gave no pixels and for one whose byte count was wrong. Passing GL
    // a null pointer would leave the contents undefined, so explicit zeros are uploaded, which
    // read as transparent black.
    if (rgba.empty()) {
        fill.assign(PixelBytes(width, height), 0);
        rgba = fill;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    ApplySampling(filter, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return std::make_shared<GlesTexture>(graveyard_, name, width, height, filter, wrap);
}

// Guards the calls that modify a texture. The cast fails for another backend's texture, and the
// graveyard comparison catches one from a different GlesDevice, whose GL name could denote an
// unrelated object in this context. Returns null after logging, and the caller then does nothing.
GlesTexture* GlesDevice::Own(Texture& texture, const char* operation) {
    auto* gles = dynamic_cast<GlesTexture*>(&texture);
    if (gles == nullptr || !gles->BelongsTo(graveyard_)) {
        Log::Error(std::string("GlesDevice::") + operation +
                   ": the texture was made by another device; ignored");
        return nullptr;
    }
    return gles;
}

// Replaces the entire image, so `rgba` must hold exactly width * height * 4 bytes; an empty span
// is refused too. The GL name stays the same even when the size changes, so materials that already
// hold the texture show the new image.
void GlesDevice::UpdateTexture(Texture& texture, int width, int height,
                               std::span<const uint8_t> rgba) {
    GlesTexture* gles = Own(texture, "UpdateTexture");
    if (gles == nullptr) return;
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_ ||
        rgba.size() != PixelBytes(width, height)) {
        Log::Error("GlesDevice::UpdateTexture: " + std::to_string(rgba.size()) +
                   " bytes do not make a " + SizeText(width, height) +
                   " RGBA8 image; texture kept as it was");
        return;
    }
    glBindTexture(GL_TEXTURE_2D, gles->Name());
    // An equal size overwrites the existing storage. Any other size needs new storage, and
    // Describe then records it so that the next update compares against the right dimensions.
    // Filter and wrap belong to the texture object and survive both paths.
    if (width == gles->Width() && height == gles->Height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        gles->Describe(width, height);
    }
}

void GlesDevice::SetTextureSampling(Texture& texture, TextureFilter filter, TextureWrap wrap) {
    GlesTexture* gles = Own(texture, "SetTextureSampling");
    if (gles == nullptr) return;
    glBindTexture(GL_TEXTURE_2D, gles->Name());
    ApplySampling(filter, wrap);
    gles->DescribeSampling(filter, wrap);
}

// Gives a new or existing target its storage while keeping its colour texture and framebuffer
// names, so materials sampling the colour texture need no change. The contents are undefined
// afterwards, so the target should be cleared or fully drawn before it is read. Callers check the
// size beforehand.
bool GlesDevice::AllocateTarget(GlesRenderTarget& target, int width, int height, bool withDepth) {
    GlesTexture& color = target.Color();
    glBindTexture(GL_TEXTURE_2D, color.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    color.Describe(width, height);

    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.Name(), 0);
    // Zero means the target has no depth buffer yet. An existing one is reused and merely given
    // storage of the new size, as all attachments must fit the same target.
    GLuint depth = target.DepthBuffer();
    if (withDepth) {
        if (depth == 0) glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
    } else if (depth != 0) {
        // Turning depth off detaches and deletes the buffer, then records 0, so a later call with
        // depth generates a fresh name instead of using a deleted one.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &depth);
        depth = 0;
    }
    target.SetDepthBuffer(depth);
    // The status concerns the framebuffer bound at this moment, so it has to be read before the
    // previous binding returns.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restores the binding, so making a target mid-frame does not redirect the next draws.
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlesDevice: render target " + SizeText(width, height) +
                   " is incomplete (status " + std::to_string(status) + ")");
        return false;
    }
    return true;
}

std::shared_ptr<RenderTarget> GlesDevice::CreateRenderTarget(int width, int height, bool withDepth,
                                                             TextureFilter filter) {
    graveyard_->Flush();
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
        Log::Error("GlesDevice::CreateRenderTarget: size " + SizeText(width, height) +
                   " is not possible here; made it 1x1");
        width = 1;
        height = 1;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    ApplySampling(filter, TextureWrap::Clamp);
    auto color =
        std::make_shared<GlesTexture>(graveyard_, name, width, height, filter, TextureWrap::Clamp);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // Starts with depth buffer 0; AllocateTarget creates one if `withDepth` asks for it and
    // attaches the colour texture, which has no storage until then.
    auto target = std::make_shared<GlesRenderTarget>(graveyard_, color, framebuffer, 0);
    AllocateTarget(*target, width, height, withDepth);
    return target;
}

void GlesDevice::RecreateRenderTarget(RenderTarget& target, int width, int height, bool withDepth) {
    auto* gles = dynamic_cast<GlesRenderTarget*>(&target);
    if (gles == nullptr || !gles->BelongsTo(graveyard_)) {
        Log::Error("GlesDevice::RecreateRenderTarget: the target was made by another device");
        return;
    }
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
        Log::Error("GlesDevice::RecreateRenderTarget: size " + SizeText(width, height) +
                   " is not possible here; target kept as it was");
        return;
    }
    AllocateTarget(*gles, width, height, withDepth);
    // The framebuffer name is unchanged, but targetSize_ and the viewport still describe the old
    // size. Binding again refreshes both, which also replaces a viewport set by the caller with
    // the full target.
    if (target_.get() == &target) SetRenderTarget(target_);
}

std::shared_ptr<Shader> GlesDevice::CreateShader(std::string_view name,
                                                 std::string_view vertexSource,
                                                 std::string_view fragmentSource) {
    graveyard_->Flush();
    GLuint program = BuildGlesProgram(name, vertexSource, fragmentSource);
    return std::make_shared<GlesShader>(graveyard_, std::string(name), program);
}

// Binds the target, or the screen for null, and resets the viewport to cover all of it, so a
// custom viewport must be set after this call. The screen callback is asked on each screen bind; a
// resized window therefore takes effect at the next one.
void GlesDevice::SetRenderTarget(std::shared_ptr<RenderTarget> target) {
    graveyard_->Flush();
    auto* gles = dynamic_cast<GlesRenderTarget*>(target.get());
    if (target && (gles == nullptr || !gles->BelongsTo(graveyard_))) {
        Log::Error(
            "GlesDevice::SetRenderTarget: the target was made by another device; "
            "bound the screen");
        target.reset();
        gles = nullptr;
    }
    if (gles != nullptr) {
        boundFramebuffer_ = gles->Framebuffer();
        targetSize_ = {gles->Width(), gles->Height()};
    } else {
        GlesScreen screen = screen_ ? screen_() : GlesScreen{};
        boundFramebuffer_ = screen.framebuffer;
        targetSize_ = {screen.width, screen.height};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
    // Holding the reference keeps the bound framebuffer alive even if the caller drops theirs. The
    // previous target is released here, after the new framebuffer is bound.
    target_ = std::move(target);
    viewport_[0] = 0;
    viewport_[1] = 0;
    viewport_[2] = targetSize_.width;
    viewport_[3] = targetSize_.height;
    ApplyViewport();
}

// Coordinates are in pixels of the current target, from its top left. A zero size is accepted; a
// negative one is refused here because GL would reject it with an error.
void GlesDevice::SetViewport(int x, int y, int width, int height) {
    if (width < 0 || height < 0) {
        Log::Error("GlesDevice::SetViewport: negative size " + SizeText(width, height) +
                   "; viewport kept");
        return;
    }
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    ApplyViewport();
}

// With a target 600 high, a viewport at y = 10 of height 100 gets the GL origin 600 - 10 - 100 =
// 490. Because the result depends on targetSize_, SetRenderTarget updates that first.
void GlesDevice::ApplyViewport() {
    // GL counts rows from the bottom; callers count from the top.
    glViewport(viewport_[0], targetSize_.height - viewport_[1] - viewport_[3], viewport_[2],
               viewport_[3]);
}

// glClear obeys the colour and depth write masks, so both are opened first. It ignores the
// viewport, and the scissor test is off since construction, so the whole target is cleared. Depth
// 1.0 is the farthest value, which lets the first fragments pass GL_LEQUAL.
void GlesDevice::Clear(Color color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlesDevice::SetBlendMode(BlendMode mode) {
    if (mode == BlendMode::None) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    switch (mode) {
        case BlendMode::Alpha:
            // Alpha gets its own factors so that coverage builds up correctly in the target.
            // Drawing alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, still opaque; using
            // the colour factors would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            // The source colour is already multiplied by its alpha, so it is added at full weight;
            // GL_SRC_ALPHA here would darken it a second time.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::None:
            break;
    }
}

void GlesDevice::SetDepthTest(bool enabled) {
    if (enabled) {
        glEnable(GL_DEPTH_TEST);
        // Accepting equal depth lets a later draw at the same depth cover an earlier one, as with
        // layered quads sharing a z. While the test is off, GL writes no depth either.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

// Shared first step of the draws. A null result means the draw must be skipped, and callers test
// it before streaming any data.
const GlesShader* GlesDevice::Prepare(const Shader& shader, const DeviceMatrix& mvp,
                                      const Material& material) {
    auto* gles = dynamic_cast<const GlesShader*>(&shader);
    if (gles == nullptr || !gles->IsValid()) return nullptr;
    if (!gles->BelongsTo(graveyard_)) {
        if (gles->FirstWarning("")) {
            Log::Error("GlesDevice: shader '" + gles->Name() +
                       "' was made by another device; its draws are skipped");
        }
        return nullptr;
    }
    // The glUniform calls below and in UploadGlesMaterial write to the program in use, so this
    // must precede them. A negative location means the shader has no matrix uniform to set.
    glUseProgram(gles->Program());
    if (gles->MvpLocation() >= 0) {
        glUniformMatrix4fv(gles->MvpLocation(), 1, GL_FALSE, mvp.data());
    }
    UploadGlesMaterial(*gles, material, *white_, graveyard_, maxTextureUnits_);
    return gles;
}

// Copies the vertices into a mapped region, and returns false when none could be mapped, in which
// case nothing may be drawn. The unmap comes before the draw because GL refuses to draw from a
// buffer that is still mapped.
bool GlesDevice::StreamVertices(std::span<const Vertex> vertices) {
    size_t bytes = vertices.size_bytes();
    auto region = vertexStream_->Map(bytes);
    if (region.data == nullptr) return false;
    std::memcpy(region.data, vertices.data(), bytes);
    vertexStream_->Unmap();
    PointAttributes(region.offset);
    return true;
}

// `indexSize` and `type` must agree: 2 bytes with GL_UNSIGNED_SHORT, 4 with GL_UNSIGNED_INT. The
// draw starts at the region's byte offset in the index stream, which has to be the element buffer
// bound at that point.
void GlesDevice::DrawIndexed(const void* indices, size_t count, size_t indexSize, GLenum type) {
    auto region = indexStream_->Map(count * indexSize);
    if (region.data == nullptr) return;
    std::memcpy(region.data, indices, count * indexSize);
    indexStream_->Unmap();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), type, ByteOffset(region.offset));
    ++drawCalls_;
}

template <class Index>
void GlesDevice::DrawMeshWith(std::span<const Vertex> vertices, std::span<const Index> indices,
                              const Shader& shader, const DeviceMatrix& mvp,
                              const Material& material, GLenum indexType) {
    if (vertices.empty()) return;
    // One bad index drops the whole mesh, since GL would otherwise fetch vertices from outside the
    // uploaded region.
    if (!IndicesInRange(indices, vertices.size())) {
        Log::Error("GlesDevice::DrawMesh: an index points past the " +
                   std::to_string(vertices.size()) + " vertices; mesh skipped");
        return;
    }
    if (Prepare(shader, mvp, material) == nullptr || !StreamVertices(vertices)) return;
    // Without indices, each three consecutive vertices form a triangle. The first vertex is 0
    // because the attribute pointers already include the region's offset.
    if (indices.empty()) {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++drawCalls_;
        return;
    }
    DrawIndexed(indices.data(), indices.size(), sizeof(Index), indexType);
}

void GlesDevice::DrawMesh(std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                          const Shader& shader, const DeviceMatrix& mvp, const Material& material) {
    DrawMeshWith(vertices, indices, shader, mvp, material, GL_UNSIGNED_SHORT);
}

void GlesDevice::DrawMesh(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                          const Shader& shader, const DeviceMatrix& mvp, const Material& material) {
    DrawMeshWith(vertices, indices, shader, mvp, material, GL_UNSIGNED_INT);
}

void GlesDevice::DrawQuads(std::span<const Quad> quads, const Shader& shader,
                           const DeviceMatrix& mvp, const Material& material) {
    if (quads.empty() || Prepare(shader, mvp, material) == nullptr) return;
    // The uniforms set by Prepare hold for all chunks. A batch of 20000 quads is drawn as 16384
    // and then 3616, adding two draw calls. If mapping fails midway, the chunks already issued
    // stay drawn.
    for (size_t first = 0; first < quads.size(); first += kMaxQuadsPerChunk) {
        auto chunk = quads.subspan(first, std::min(kMaxQuadsPerChunk, quads.size() - first));
        auto region = vertexStream_->Map(chunk.size() * 4 * sizeof(Vertex));
        if (region.data == nullptr) return;
        auto* out = static_cast<Vertex*>(region.data);
        for (const Quad& q : chunk) {
            // The corners go around the quad, (x, y), (x1, y), (x1, y1), (x, y1), matching the
            // shared pattern 0, 1, 2 and 2, 3, 0. Changing this order means changing the index
            // pattern as well.
            float x1 = q.x + q.width;
            float y1 = q.y + q.height;
            *out++ = {{q.x, q.y, q.z}, {q.u0, q.v0}, q.color};
            *out++ = {{x1, q.y, q.z}, {q.u1, q.v0}, q.color};
            *out++ = {{x1, y1, q.z}, {q.u1, q.v1}, q.color};
            *out++ = {{q.x, y1, q.z}, {q.u0, q.v1}, q.color};
        }
        vertexStream_->Unmap();
        PointAttributes(region.offset);
        // An indexed mesh draw leaves the index stream bound as element buffer, so the shared quad
        // indices are bound again. They can start at 0 for each chunk because PointAttributes has
        // moved the vertex base.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(chunk.size() * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
    }
}

// Reads the currently bound target, using the size recorded when it was bound, and returns rows
// top first. It waits for the GPU to finish the pending drawing, so it is costly within a frame.
PixelBuffer GlesDevice::ReadPixels() {
    PixelBuffer image(targetSize_.width, targetSize_.height);
    if (image.Empty()) return image;
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL returns the bottom row first.
    size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from both ends towards the middle, using one spare row. With 5 rows it swaps 0
    // with 4 and 1 with 3, and row 2 stays.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image.pixels.data() + static_cast<size_t>(top) * stride;
        uint8_t* b = image.pixels.data() + static_cast<size_t>(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return image;
}

// Asks the callback afresh, whichever target is bound. After a window resize it can differ from
// TargetSize, which keeps the size seen at the last SetRenderTarget.
PixelSize GlesDevice::DrawableSize() const {
    GlesScreen screen = screen_ ? screen_() : GlesScreen{};
    return {screen.width, screen.height};
}

PixelSize GlesDevice::TargetSize() const {
    return targetSize_;
}

int GlesDevice::BufferGrowths() const {
    return vertexStream_->Growths() + indexStream_->Growths();
}

}  // namespace engine
