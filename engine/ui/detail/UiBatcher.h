#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine {
class RenderSystem;
class Texture;
struct UiStats;
}  // namespace engine

namespace engine::detail {

/// Draws the collected canvases: one draw call per run of graphics that share a texture and a
/// clip rectangle, in draw order.
class UiBatcher {
public:
    void Draw(std::vector<CanvasFrame>& frames, RenderSystem& renderer, UiStats& stats);

private:
    struct Visible {
        const UiItem* item;
        const UiMesh* mesh;
        Color tint;
    };
    void Flush(RenderSystem& renderer, const DeviceMatrix& mvp, UiStats& stats);

    std::vector<Visible> visible_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Texture* texture_ = nullptr;
    std::shared_ptr<Texture> textureRef_;
    Rect clip_;
};

}  // namespace engine::detail
