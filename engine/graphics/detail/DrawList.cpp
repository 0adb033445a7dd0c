/*
 * Turns the active objects into a flat list of drawable items once per frame, then filters, sorts
 * and draws that list for each camera. Collect must run before Draw, and its items hold plain
 * component pointers, so they are good only while those components live. Sprites, trails and
 * particles go through a quad batch that joins neighbours with the same state, while meshes are
 * drawn directly. The sort order therefore decides both what covers what and how well the batch
 * works.
 */
#include "engine/graphics/detail/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/detail/QuadBatch.h"
#include "engine/graphics/detail/SpriteDrawing.h"

namespace engine::detail {

namespace {

/// The world rectangle an unrotated orthographic camera sees; anything else is not culled.
struct ViewRect {
    bool active = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool Overlaps(float x0, float y0, float x1, float y1) const {
        // Boxes that only touch the edge count as overlapping. An inactive rectangle accepts
        // everything.
        return !active || (x1 >= minX && x0 <= maxX && y1 >= minY && y0 <= maxY);
    }
};

ViewRect CameraRect(const Camera& camera) {
    ViewRect rect;
    Quaternion q = camera.transform().rotation();
    // No rotation means x, y and z near 0, whatever the sign of w. A roll about z also fails the
    // test, since the view would no longer be an axis-aligned rectangle.
    bool unrotated = std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
    if (!camera.orthographic || !unrotated) return rect;
    Vector3 p = camera.transform().position();
    float halfH = camera.orthographicSize;
    float halfW = halfH * camera.aspect();
    // orthographicSize is half the view's height. At the origin with size 5 and aspect 2, the
    // rectangle spans -10 to 10 in x and -5 to 5 in y.
    rect = {true, p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH};
    return rect;
}

bool MeshVisible(const MeshRenderer& renderer, const ViewRect& rect) {
    auto* filter = renderer.GetComponent<MeshFilter>();
    if (filter == nullptr || filter->mesh == nullptr) return false;
    const MeshBounds& b = filter->mesh->bounds();
    const Transform& t = renderer.transform();
    // Starting inside out lets the first corner set all four limits.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i choose the corner: 0 is min x and min y, 1 is max x, 2 is max y, 3
        // is both.
        Vector3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, b.min.z};
        Vector3 w = t.TransformPoint(corner);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return rect.Overlaps(x0, y0, x1, y1);
}

void DrawMeshRenderer(MeshRenderer& renderer, const Matrix4x4& viewProjection, RenderSystem& system,
                      RenderStats& stats) {
    auto* filter = renderer.GetComponent<MeshFilter>();
    if (filter == nullptr || filter->mesh == nullptr || renderer.material == nullptr) return;
    const Mesh& mesh = *filter->mesh;
    if (mesh.vertices.empty() || mesh.HasBadTriangles()) return;
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices[i];
        // uv and colors may be shorter than the vertex list; the vertices beyond their end keep
        // the Vertex defaults.
        if (i < mesh.uv.size()) vertices[i].uv = mesh.uv[i];
        if (i < mesh.colors.size()) vertices[i].color = mesh.colors[i];
    }
    auto shader = system.shaders().Get(*renderer.material);
    // The reference may point at the system's shared material, so it is used before anything else
    // is resolved.
    const Material& material = system.ResolveMaterial(*renderer.material);
    // Vertices stay in local space and this matrix takes them all the way to clip space, unlike
    // batched quads, which are already in world space.
    Matrix4x4 mvp = viewProjection * renderer.transform().localToWorldMatrix();
    system.device().SetBlendMode(renderer.blendMode);
    system.device().DrawMesh(vertices, mesh.triangles, *shader, mvp.m, material);
    // Counted here because this draw does not pass through the batch.
    ++stats.drawCalls;
    ++stats.objects;
}

void DrawParticles(ParticleSystem& system, const std::shared_ptr<Texture>& fallback, Vector3 right,
                   Vector3 up, QuadBatch& batch, RenderSystem& renderer, RenderStats& stats) {
    if (system.particles().empty()) return;
    auto texture = ResolveTexture(renderer.device(), system.texture ? system.texture : fallback);
    // Premultiplied in the shader keeps colours above 1; additive is premultiplied with no alpha.
    bool additive = system.blendMode == BlendMode::Additive;
    auto shader = additive ? renderer.shaders().Get("particle", {"ADDITIVE"})
                           : renderer.shaders().Get("particle");
    BlendMode blend =
        system.blendMode == BlendMode::None ? BlendMode::None : BlendMode::Premultiplied;
    static constexpr std::array<Vector2, 4> kUv{Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : system.particles()) {
        // Half the size each way from the centre: size 2 reaches 1 unit left, right, up and down
        // along the camera's axes, so the quad faces the camera.
        Vector3 r = right * (p.size * 0.5f);
        Vector3 u = up * (p.size * 0.5f);
        Color color = p.color;
        // A particle aged 1 of 4 seconds keeps 0.75 of its alpha. The clamp stops alpha going
        // negative once age passes the lifetime.
        if (system.fadeOut) color.a *= std::max(0.0f, 1.0f - p.age / p.lifetime);
        // Corners run bottom left, bottom right, top right, top left, in step with kUv.
        batch.Add(texture, shader, blend,
                  {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                  kUv, color);
    }
    stats.particles += system.particleCount();
    ++stats.objects;
}

}  // namespace

// The casts also accept derived classes, and the answer is cached under the component's exact
// dynamic type. The -1 of types that draw nothing is cached too, so they cost one lookup from then
// on.
int DrawList::KindOfType(const Component& component) {
    const std::type_info* type = &typeid(component);
    auto found = kinds_.find(type);
    if (found != kinds_.end()) return found->second;
    int kind = -1;
    if (dynamic_cast<const MeshRenderer*>(&component) != nullptr) {
        kind = static_cast<int>(Kind::Mesh);
    } else if (dynamic_cast<const ParticleSystem*>(&component) != nullptr) {
        kind = static_cast<int>(Kind::Particles);
    } else if (auto sprite = SpriteKindOf(component)) {
        kind = static_cast<int>(*sprite);
    }
    kinds_.emplace(type, kind);
    return kind;
}

void DrawList::Collect() {
    items_.clear();
    size_t sequence = 0;
    for (GameObject* object : AllLoadedObjects(false)) {
        // Order of the last sprite seen on this object. A trail takes it over, so the sprite must
        // come before the trail in the component list; otherwise the trail starts from
        // kUnknownOrder.
        int spriteOrder = kUnknownOrder;
        for (const auto& owned : object->components()) {
            Component* c = owned.get();
            int kind = KindOfType(*c);
            if (kind < 0) continue;
            Item item{static_cast<Kind>(kind), c, object->layer, 0, {}, 0, {}};
            switch (item.kind) {
                case Kind::Mesh: {
                    auto& mesh = static_cast<MeshRenderer&>(*c);
                    // Reset before the enabled check, so a disabled mesh does not keep last
                    // frame's flag. Draw sets it again if some camera sees the mesh.
                    mesh.SetVisible(false);
                    if (!mesh.enabled()) continue;
                    item.sortingOrder = mesh.sortingOrder;
                    break;
                }
                case Kind::Particles: {
                    auto& particles = static_cast<ParticleSystem&>(*c);
                    if (!particles.enabled()) continue;
                    item.sortingOrder = particles.sortingOrder;
                    break;
                }
                case Kind::Sprite:
                    // PrepareSprite fills in the order and shape; on false, continue leaves the
                    // switch and goes on to the next component.
                    if (!PrepareSprite(*c, item.kind, item.sortingOrder, item.shape)) continue;
                    spriteOrder = item.sortingOrder;
                    break;
                case Kind::Trail:
                    item.sortingOrder = spriteOrder;
                    if (!PrepareSprite(*c, item.kind, item.sortingOrder, item.shape)) continue;
                    break;
            }
            item.position = object->transform().position();
            // Only kept items get a number. It is unique, which makes the final sort repeatable
            // although std::sort is not stable.
            item.sequence = sequence++;
            items_.push_back(item);
        }
    }
}

void DrawList::Draw(Camera& camera, RenderSystem& renderer, RenderStats& stats) {
    const ViewRect rect = CameraRect(camera);
    const Vector3 camPos = camera.transform().position();
    const Vector3 forward = camera.transform().TransformDirection({0, 0, 1});
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    sorted_.clear();
    for (const Item& item : items_) {
        // Masking the layer to 0..31 keeps the shift defined. Layer 5 tests bit 32 of the mask.
        if ((camera.cullingMask & (1u << (static_cast<unsigned>(item.layer) & 31u))) == 0) continue;
        // Trails under sprites, and each kind together, so a crowd of particles batches.
        int rank = item.kind == Kind::Trail ? -1 : static_cast<int>(item.kind);
        // Distance along the view direction, negated so that ascending order puts far items first:
        // 15 units away gives -15 and sorts before -10. The key points into items_, which must not
        // change until drawing is done.
        sorted_.push_back({item.sortingOrder, -Vector3::Dot(item.position - camPos, forward), rank,
                           item.sequence, &item});
    }
    // By order, then back to front, then kind, then the order they were found in.
    std::sort(sorted_.begin(), sorted_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.sequence < b.sequence;
    });

    // Read right to left: world to camera, then projection.
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    QuadBatch batch(renderer.device(), viewProjection.m, stats.drawCalls);
    SpriteContext sprites{renderer, renderer.shaders().Get("unlit_texture"), renderer.particleDot(),
                          nullptr, nullptr};
    for (const SortKey& key : sorted_) {
        const Item* item = key.item;
        switch (item->kind) {
            case Kind::Mesh: {
                auto& mesh = static_cast<MeshRenderer&>(*item->component);
                if (!MeshVisible(mesh, rect)) break;
                mesh.SetVisible(true);
                // Quads waiting in the batch sort before this mesh, so they must reach the device
                // first or they would be drawn over it.
                batch.Flush();
                DrawMeshRenderer(mesh, viewProjection, renderer, stats);
                break;
            }
            // Not tested against the view: particles move in world space, so the object's position
            // does not tell where they are.
            case Kind::Particles:
                DrawParticles(static_cast<ParticleSystem&>(*item->component),
                              renderer.particleDot(), right, up, batch, renderer, stats);
                break;
            case Kind::Sprite:
            case Kind::Trail: {
                const auto& box = item->shape.box;
                if (!rect.Overlaps(box[0], box[1], box[2], box[3])) break;
                DrawSprite(*item->component, item->kind, item->shape, batch, sprites);
                ++stats.objects;
                break;
            }
        }
    }
}

}  // namespace engine::detail
