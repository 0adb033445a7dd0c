/*
 * Gathers quads and triangles that share a texture, shader and blend mode into one mesh and draws
 * them in a single call. Adding geometry with a different state first draws what is waiting, so
 * the order of adding is the order of drawing. Whoever draws to the device directly in between
 * must call Flush first.
 */
#include "engine/graphics/detail/QuadBatch.h"

namespace engine::detail {

bool QuadBatch::Matches(const std::shared_ptr<Texture>& texture,
                        const std::shared_ptr<Shader>& shader, BlendMode blend) const {
    // Compares pointers, so equal but separate textures still split a batch.
    return texture == texture_ && shader == shader_ && blend == blend_;
}

void QuadBatch::Switch(const std::shared_ptr<Texture>& texture,
                       const std::shared_ptr<Shader>& shader, BlendMode blend) {
    if (Matches(texture, shader, blend) && !vertices_.empty()) return;
    // Must come before the new state is stored, as the waiting vertices belong to the old one.
    Flush();
    texture_ = texture;
    shader_ = shader;
    blend_ = blend;
}

void QuadBatch::Add(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Shader>& shader,
                    BlendMode blend, const std::array<Vector3, 4>& corners,
                    const std::array<Vector2, 4>& uv, Color color) {
    Switch(texture, shader, blend);
    // Taken after Switch, which may have emptied the list. The second quad of a batch has base 4
    // and indices 4, 5, 6, 6, 7, 4.
    auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uv[i], color});
    for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices_.push_back(base + k);
}

void QuadBatch::AddTriangles(const std::shared_ptr<Texture>& texture,
                             const std::shared_ptr<Shader>& shader, BlendMode blend,
                             const std::vector<Vertex>& vertices,
                             const std::vector<uint32_t>& indices) {
    if (vertices.empty() || indices.empty()) return;
    Switch(texture, shader, blend);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Incoming indices count from the caller's first vertex, so they are shifted to where those
    // vertices now sit.
    for (uint32_t i : indices) indices_.push_back(base + i);
}

void QuadBatch::Flush() {
    // With no shader there is nothing to draw with, so the geometry is dropped.
    if (vertices_.empty() || shader_ == nullptr) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    material_.SetTexture("u_Texture", texture_);
    device_.SetBlendMode(blend_);
    device_.DrawMesh(vertices_, indices_, *shader_, viewProjection_, material_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::detail
