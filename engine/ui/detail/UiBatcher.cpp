/*
 * Turns collected canvases into as few draw calls as draw order allows. For each canvas, Draw
 * first gathers the visible items and has them build their meshes, then uploads the glyph atlas,
 * and only then batches. Batching transforms vertices into canvas space on the CPU, so graphics
 * with different transforms can share one call and one matrix. The pending vertices, indices,
 * texture and clip are members; a change of texture or clip, or the end of a canvas, sends them
 * through Flush.
 */
#include "engine/ui/detail/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Service.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::detail {

namespace {

DeviceMatrix ToDevice(const Matrix4x4& m) {
    DeviceMatrix out;
    std::copy(m.m.begin(), m.m.end(), out.begin());
    return out;
}

// Looks only at the terms that mix x and y, so scaling, mirroring and a half turn pass, while a
// quarter turn does not.
bool AxisAligned(const Matrix4x4& m) {
    return std::fabs(m.At(0, 1)) < 1e-5f && std::fabs(m.At(1, 0)) < 1e-5f;
}

}  // namespace

void UiBatcher::Flush(RenderSystem& renderer, const DeviceMatrix& mvp, UiStats& stats) {
    // The first section of a canvas gets here with nothing pending, which must not count as a draw
    // call.
    if (indices_.empty()) return;
    RenderDevice& device = renderer.device();
    Material material("ui_default");
    material.SetTexture("u_Texture", ResolveTexture(device, textureRef_));
    // The clip travels as corners packed into a colour: a rectangle at (10, 20) sized 100 by 50
    // becomes (10, 20, 110, 70).
    material.SetColor("u_ClipRect", Color{clip_.xMin(), clip_.yMin(), clip_.xMax(), clip_.yMax()});
    device.DrawMesh(std::span<const Vertex>(vertices_), std::span<const uint32_t>(indices_),
                    *renderer.shaders().Get("ui_default"), mvp, material);
    ++stats.drawCalls;
    stats.vertices += static_cast<int64_t>(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

void UiBatcher::Draw(std::vector<CanvasFrame>& frames, RenderSystem& renderer, UiStats& stats) {
    FontLibrary& fonts = FontLibrary::Current();
    const AtlasRegion white = fonts.atlas().white();
    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    RenderDevice& device = renderer.device();
    device.SetRenderTarget(nullptr);
    device.SetDepthTest(false);
    device.SetBlendMode(BlendMode::Alpha);

    for (CanvasFrame& frame : frames) {
        Matrix4x4 projection;
        bool overlay = frame.canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        if (overlay) {
            // One canvas unit is one screen pixel here, which is what makes the screen test and
            // the rounding below meaningful for overlays only.
            projection = Matrix4x4::Ortho(0, screen.width, 0, screen.height, -10000, 10000);
        } else {
            Camera* camera = frame.canvas->eventCamera();
            if (camera == nullptr || camera->targetTexture != nullptr) continue;
            projection =
                camera->projectionMatrix() * camera->worldToCameraMatrix() * frame.canvasToWorld;
        }
        ++stats.canvases;
        // Meshes first: text adds glyphs to the atlas, which must be uploaded before drawing.
        visible_.clear();
        for (const UiItem& item : frame.items) {
            Graphic& g = *item.graphic;
            Color tint = g.tint();
            tint.a *= item.alpha;
            // Tested before the mesh is requested, so hidden items cost no mesh building and add
            // no glyphs.
            if (tint.a <= 0.001f || !item.bounds.Overlaps(item.clip)) continue;
            if (overlay && !item.bounds.Overlaps(screen)) continue;
            const UiMesh& mesh = g.mesh();
            if (mesh.Empty()) continue;
            // Only the mesh's address is kept, so building the meshes of later items must not move
            // or free this one.
            visible_.push_back({&item, &mesh, tint});
        }
        fonts.atlas().Flush();

        const DeviceMatrix mvp = ToDevice(projection);
        // Makes the first section differ from the current state, so it sets its own texture and
        // clip.
        texture_ = nullptr;
        for (const Visible& v : visible_) {
            const UiItem& item = *v.item;
            const UiMesh& mesh = *v.mesh;
            Matrix4x4 m = item.toCanvas;
            if (overlay && item.graphic->snapsToPixels() && AxisAligned(m)) {
                Vector3 origin = m.MultiplyPoint({0, 0, 0});
                // The whole graphic shifts by one offset, keeping its size: an origin at x = 10.3
                // rounds to 10, so every vertex moves by -0.3.
                m.At(0, 3) += std::round(origin.x) - origin.x;
                m.At(1, 3) += std::round(origin.y) - origin.y;
            }
            ++stats.graphics;
            std::shared_ptr<Texture> own = item.graphic->mainTexture();
            // A mesh without sections is handled as one section that covers all indices and uses
            // the graphic's main texture.
            size_t sectionCount = std::max<size_t>(mesh.sections.size(), 1);
            for (size_t s = 0; s < sectionCount; ++s) {
                std::shared_ptr<Texture> texture =
                    mesh.sections.empty() ? own : mesh.sections[s].texture;
                size_t begin = mesh.sections.empty() ? 0 : mesh.sections[s].indexBegin;
                size_t end = mesh.sections.empty() || s + 1 == mesh.sections.size()
                                 ? mesh.indices.size()
                                 : mesh.sections[s + 1].indexBegin;
                // Remembered before the white texture is substituted, because the vertices then
                // need new texture coordinates too.
                bool plain = texture == nullptr;
                if (plain) texture = white.texture;
                if (texture.get() != texture_ || item.clip != clip_) {
                    // Must run before the assignments below: the pending vertices belong to the
                    // old texture and clip.
                    Flush(renderer, mvp, stats);
                    texture_ = texture.get();
                    textureRef_ = texture;
                    clip_ = item.clip;
                }
                // The section's vertices are one contiguous run.
                uint32_t lo = UINT32_MAX, hi = 0;
                for (size_t i = begin; i < end; ++i) {
                    lo = std::min(lo, mesh.indices[i]);
                    hi = std::max(hi, mesh.indices[i]);
                }
                // A section without indices leaves lo at its maximum and hi at 0.
                if (lo > hi) continue;
                auto base = static_cast<uint32_t>(vertices_.size());
                for (uint32_t i = lo; i <= hi; ++i) {
                    Vertex vertex = mesh.vertices[i];
                    vertex.position = m.MultiplyPoint(vertex.position);
                    vertex.color = vertex.color * v.tint;
                    if (plain) vertex.uv = white.uv.min();
                    vertices_.push_back(vertex);
                }
                for (size_t i = begin; i < end; ++i) {
                    // Rebases from the mesh to the batch: with lo = 4 and base = 10, index 6
                    // becomes 12.
                    indices_.push_back(base + mesh.indices[i] - lo);
                }
            }
        }
        // The next canvas has its own matrix, so nothing may stay pending across canvases.
        Flush(renderer, mvp, stats);
        textureRef_ = nullptr;
    }
}

}  // namespace engine::detail
