/*
 * Draws the fluid material over the part of the effect camera's image that the quad's mesh uses.
 * The destination is cleared before any check, so an early return leaves it cleared instead of
 * showing an old frame.
 */
#include "liquid/FluidComposer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "liquid/FluidRenderer.h"

namespace liquid {

using namespace engine;

void FluidComposer::OnRenderImage(RenderSystem& renderer,
                                  const std::shared_ptr<RenderTarget>& source,
                                  const std::shared_ptr<RenderTarget>& destination) {
    renderer.device().SetRenderTarget(destination);
    renderer.device().Clear(Color::clear());
    FluidRenderer* owner = fluid.Get();
    auto* quad = owner != nullptr ? owner->GetComponent<MeshRenderer>() : nullptr;
    if (quad == nullptr || quad->material == nullptr || source == nullptr) return;
    const Mesh* mesh = owner->mesh.get();
    if (mesh == nullptr || mesh->uv.empty()) return;

    // Starts inverted, minimum 1 and maximum 0, so the first coordinates within 0 to 1 set both
    // ends. A span of 0.25 to 0.75 on a source 200 texels wide is then widened to 0.245 to 0.755.
    std::array<float, 4> rect{1, 1, 0, 0};
    for (const Vector2& uv : mesh->uv) {
        rect = {std::min(rect[0], uv.x), std::min(rect[1], uv.y), std::max(rect[2], uv.x),
                std::max(rect[3], uv.y)};
    }
    // One texel more on each side, so the edge's smoothing is not cut.
    const float du = 1.0f / static_cast<float>(std::max(source->Width(), 1));
    const float dv = 1.0f / static_cast<float>(std::max(source->Height(), 1));
    rect = {std::max(0.0f, rect[0] - du), std::max(0.0f, rect[1] - dv),
            std::min(1.0f, rect[2] + du), std::min(1.0f, rect[3] + dv)};
    if (rect[2] <= rect[0] || rect[3] <= rect[1]) return;

    // The material is copied on each call so that it follows the quad's current values, while the
    // keyword changes stay off the quad's own material.
    compose_ = *quad->material;
    compose_.DisableKeyword("COMPOSED");
    compose_.EnableKeyword("COMPOSE");
    renderer.BlitRegion(source->ColorTexture(), destination, &compose_, BlendMode::None, rect);
}

}  // namespace liquid
