#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/detail/SpriteShape.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
class RenderSystem;
struct RenderStats;
}  // namespace engine

namespace engine::detail {

/// The renderers of the loaded scenes, gathered once per frame and drawn per camera.
class DrawList {
public:
    enum class Kind { Sprite, Trail, Mesh, Particles };
    struct Item {
        Kind kind;
        Component* component;
        int layer;
        int sortingOrder;
        Vector3 position;
        size_t sequence;
        /// Sprites and trails only.
        SpriteShape shape;
    };

    /// Walks the active objects; also clears every renderer's "visible" flag for this frame.
    void Collect();
    void Draw(Camera& camera, RenderSystem& renderer, RenderStats& stats);
    const std::vector<Item>& items() const { return items_; }

private:
    struct SortKey {
        int order;
        float depth;
        int rank;
        size_t sequence;
        const Item* item;
    };
    /// Which kind of renderer a component type is (-1: none), found once per type.
    int KindOfType(const Component& component);

    std::vector<Item> items_;
    std::vector<SortKey> sorted_;
    std::unordered_map<const std::type_info*, int> kinds_;
};

}  // namespace engine::detail
