#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Triangles of one graphic in its rectangle's space (the pivot is the origin).
struct UiMesh {
    /// A run of indices drawn from a texture other than the graphic's own (text whose glyphs
    /// spill over atlas pages).
    struct Section {
        std::shared_ptr<Texture> texture;
        size_t indexBegin = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    /// Empty: all of it uses the graphic's texture. Otherwise each section runs to the next.
    std::vector<Section> sections;

    void Clear() {
        vertices.clear();
        indices.clear();
        sections.clear();
    }
    /// Indices added from now on sample `texture`.
    void BeginSection(std::shared_ptr<Texture> texture) {
        if (!sections.empty() && sections.back().texture == texture) return;
        sections.push_back({std::move(texture), indices.size()});
    }
    bool Empty() const { return indices.empty(); }
    uint32_t AddVertex(Vector2 position, Color color, Vector2 uv) {
        vertices.push_back({{position.x, position.y, 0}, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    /// `uv` holds the texture coordinates of the rectangle's lower-left corner and their extent
    /// (the extent may be negative: pictures store their top row first).
    void AddQuad(const Rect& position, const Rect& uv, Color color) {
        auto base = static_cast<uint32_t>(vertices.size());
        AddVertex(position.min(), color, uv.min());
        AddVertex({position.xMin(), position.yMax()}, color, {uv.xMin(), uv.yMax()});
        AddVertex(position.max(), color, uv.max());
        AddVertex({position.xMax(), position.yMin()}, color, {uv.xMax(), uv.yMin()});
        AddTriangle(base, base + 1, base + 2);
        AddTriangle(base + 2, base + 3, base);
    }
};

}  // namespace engine
