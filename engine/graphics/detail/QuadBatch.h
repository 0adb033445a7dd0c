#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"

namespace engine::detail {

/// Collects textured quads (any four corners) that share a texture, shader and blend mode, and
/// draws them in one call when the next quad needs something else.
class QuadBatch {
public:
    QuadBatch(RenderDevice& device, const DeviceMatrix& viewProjection, int64_t& drawCalls)
        : device_(device), viewProjection_(viewProjection), drawCalls_(drawCalls) {}
    ~QuadBatch() { Flush(); }
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Corners in order bottom-left, bottom-right, top-right, top-left; uv likewise.
    void Add(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Shader>& shader,
             BlendMode blend, const std::array<Vector3, 4>& corners,
             const std::array<Vector2, 4>& uv, Color color);
    /// Arbitrary triangles (trails): vertices in world space.
    void AddTriangles(const std::shared_ptr<Texture>& texture,
                      const std::shared_ptr<Shader>& shader, BlendMode blend,
                      const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
    void Flush();

private:
    bool Matches(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Shader>& shader,
                 BlendMode blend) const;
    void Switch(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Shader>& shader,
                BlendMode blend);

    RenderDevice& device_;
    DeviceMatrix viewProjection_;
    int64_t& drawCalls_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Shader> shader_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Material material_;
};

}  // namespace engine::detail
