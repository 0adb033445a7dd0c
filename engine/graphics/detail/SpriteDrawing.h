#pragma once

#include <array>
#include <climits>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/graphics/detail/DrawList.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
class RenderSystem;
}

namespace engine::detail {

class QuadBatch;

/// What drawing sprites needs from the renderer, looked up once per camera.
struct SpriteContext {
    RenderSystem& renderer;
    std::shared_ptr<Shader> shader;
    std::shared_ptr<Texture> dot;
    // The last picture and what the device samples for it: particles share one.
    const Texture* lastPicture = nullptr;
    std::shared_ptr<Texture> lastResolved;
};

/// Sprite or Trail for the two data-only renderers, nothing for other components.
std::optional<DrawList::Kind> SpriteKindOf(const Component& component);
/// A trail's order when the sprite of its object has not been seen yet.
inline constexpr int kUnknownOrder = INT_MIN;
/// Called once per frame while collecting: marks a sprite as culled until a camera draws it and
/// records a trail's points. False when there is nothing to draw; `sortingOrder` and `shape`
/// are set. A trail takes `sortingOrder` as given, its sprite's, unless it is kUnknownOrder.
bool PrepareSprite(Component& component, DrawList::Kind kind, int& sortingOrder,
                   SpriteShape& shape);
void DrawSprite(Component& component, DrawList::Kind kind, const SpriteShape& shape,
                QuadBatch& batch, SpriteContext& context);
/// Drops the recorded point times of trails that no longer exist.
void ForgetDeadTrails();

}  // namespace engine::detail
