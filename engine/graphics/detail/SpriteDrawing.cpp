#include "engine/graphics/detail/SpriteDrawing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/graphics/detail/QuadBatch.h"

namespace engine::detail {

namespace {

// A new trail point once the object moved this share of the start width.
constexpr float kTrailStepOfWidth = 0.25f;
// A streaked picture keeps at least this share of its width.
constexpr float kThinnest = 0.6f;

struct TrailTimes {
    Ref<TrailRenderer> trail;
    std::deque<float> times;
    /// Where the last point was recorded, also after it expired: a resting object adds none.
    std::optional<Vector3> last;
};

std::unordered_map<int, TrailTimes>& Trails() {
    static std::unordered_map<int, TrailTimes> trails;
    return trails;
}

void GeometryOf(const SpriteRenderer& renderer, SpriteShape& g) {
    const Sprite& s = *renderer.sprite;
    // Without a texture the rect is the whole (default) picture.
    float texW = s.texture ? static_cast<float>(s.texture->Width()) : std::max(s.width, 1.0f);
    float texH = s.texture ? static_cast<float>(s.texture->Height()) : std::max(s.height, 1.0f);
    float w = s.width > 0 ? s.width : texW;
    float h = s.height > 0 ? s.height : texH;
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    float worldW = w / ppu * renderer.pictureScale;
    float worldH = h / ppu * renderer.pictureScale;
    float x0 = -s.pivot.x * worldW;
    float y0 = -s.pivot.y * worldH;
    const Matrix4x4 m = renderer.transform().localToWorldMatrix();
    g.corners = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0 + worldW, y0, 0}),
                 m.MultiplyPoint({x0 + worldW, y0 + worldH, 0}),
                 m.MultiplyPoint({x0, y0 + worldH, 0})};
    // The rect counts rows from the top of the picture, as images are stored; a render
    // texture holds its top at v = 1.
    float u0 = s.x / texW;
    float u1 = (s.x + w) / texW;
    float vTop = s.y / texH;
    float vBottom = (s.y + h) / texH;
    if (dynamic_cast<const RenderTexture*>(s.texture.get()) != nullptr) {
        vTop = 1 - vTop;
        vBottom = 1 - vBottom;
    }
    g.uv = {Vector2{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    const float streak = renderer.stretch.Magnitude();
    if (streak > 1e-4f) {
        // A quad along the streak, longer by the streak and reaching back from the head, so a
        // fast particle covers the way it came; it thins as it stretches, as a falling drop does.
        Vector3 centre = (g.corners[0] + g.corners[2]) * 0.5f;
        float half = (g.corners[1] - g.corners[0]).Magnitude() * 0.5f;
        float width = half * std::max(kThinnest, std::sqrt(2 * half / (2 * half + streak)));
        Vector3 along{renderer.stretch.x / streak, renderer.stretch.y / streak, 0};
        Vector3 across{-along.y, along.x, 0};
        Vector3 back = centre - along * (half + streak);
        Vector3 front = centre + along * half;
        g.corners = {back - across * width, front - across * width, front + across * width,
                     back + across * width};
    }
    g.box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Vector3& c : g.corners) {
        g.box = {std::min(g.box[0], c.x), std::min(g.box[1], c.y), std::max(g.box[2], c.x),
                 std::max(g.box[3], c.y)};
    }
}

void TrailBox(const TrailRenderer& trail, Vector3 head, SpriteShape& shape) {
    float margin = std::max(std::fabs(trail.startWidth), std::fabs(trail.endWidth));
    auto& box = shape.box;
    box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    auto widen = [&box, margin](Vector3 p) {
        box = {std::min(box[0], p.x - margin), std::min(box[1], p.y - margin),
               std::max(box[2], p.x + margin), std::max(box[3], p.y + margin)};
    };
    for (const Vector3& p : trail.positions()) widen(p);
    widen(head);
}

void RecordTrail(TrailRenderer& trail, Vector3 head) {
    auto& entry = Trails()[trail.GetInstanceID()];
    if (entry.trail.Get() != &trail) entry = {Ref<TrailRenderer>(trail), {}, std::nullopt};
    auto& times = entry.times;
    const float now = Time::time();
    auto count = static_cast<size_t>(trail.positionCount());
    if (count < times.size()) {
        // Cleared by its owner: start afresh where the object is now.
        times.clear();
        entry.last.reset();
    }
    while (times.size() < count) times.push_back(now);

    size_t expired = 0;
    while (expired < times.size() && now - times[expired] > trail.time) ++expired;
    if (expired > 0) {
        std::vector<Vector3> keep(trail.positions().begin() + static_cast<long>(expired),
                                  trail.positions().end());
        trail.Clear();
        for (const Vector3& p : keep) trail.AddPosition(p);
        times.erase(times.begin(), times.begin() + static_cast<long>(expired));
    }
    if (!trail.emitting || trail.time <= 0) return;
    float step = std::max(std::fabs(trail.startWidth) * kTrailStepOfWidth, 1e-3f);
    if (!entry.last || (head - *entry.last).SqrMagnitude() >= step * step) {
        trail.AddPosition(head);
        times.push_back(now);
        entry.last = head;
    }
}

const std::shared_ptr<Texture>& Resolved(const std::shared_ptr<Texture>& picture,
                                         SpriteContext& context) {
    if (picture.get() != context.lastPicture) {
        context.lastPicture = picture.get();
        context.lastResolved = ResolveTexture(context.renderer.device(), picture);
    }
    return context.lastResolved;
}

void DrawTrail(TrailRenderer& trail, QuadBatch& batch, SpriteContext& context) {
    const auto& points = trail.positions();
    if (points.empty()) return;
    auto it = Trails().find(trail.GetInstanceID());
    if (it == Trails().end()) return;
    const auto& times = it->second.times;
    const float now = Time::time();
    // Reused from trail to trail: a crowd of particles draws thousands of them.
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<uint32_t> indices;
    vertices.clear();
    indices.clear();
    // Oldest first, then the object itself as the head.
    const size_t count = points.size() + 1;
    auto pointAt = [&](size_t i) {
        return i < points.size() ? points[i] : trail.transform().position();
    };
    Vector3 head = trail.transform().position();
    for (size_t i = 0; i < count; ++i) {
        Vector3 p = i < points.size() ? points[i] : head;
        Vector3 dir = i + 1 < count ? pointAt(i + 1) - p : p - pointAt(i - 1);
        Vector3 normal = Vector3{-dir.y, dir.x, 0}.Normalized();
        float age = i < times.size() ? now - times[i] : 0;
        float t = trail.time > 0 ? std::clamp(age / trail.time, 0.0f, 1.0f) : 0.0f;
        float width = trail.startWidth + (trail.endWidth - trail.startWidth) * t;
        Color color = Color::LerpUnclamped(trail.startColor, trail.endColor, t);
        Vector3 offset = normal * (width * 0.5f);
        // Across the ribbon the dot's profile softens the sides; towards the tail it fades out.
        float u = 0.5f + 0.48f * t;
        vertices.push_back({p - offset, {u, 0}, color});
        vertices.push_back({p + offset, {u, 1}, color});
        if (i > 0) {
            auto base = static_cast<uint32_t>(2 * (i - 1));
            for (uint32_t k : {0u, 2u, 3u, 3u, 1u, 0u}) indices.push_back(base + k);
        }
    }
    // The same texture as the particles' own dots, so a crowd of both batches together.
    batch.AddTriangles(Resolved(context.dot, context), context.shader, BlendMode::Alpha, vertices,
                       indices);
}

}  // namespace

std::optional<DrawList::Kind> SpriteKindOf(const Component& component) {
    if (dynamic_cast<const SpriteRenderer*>(&component) != nullptr) return DrawList::Kind::Sprite;
    if (dynamic_cast<const TrailRenderer*>(&component) != nullptr) return DrawList::Kind::Trail;
    return std::nullopt;
}

bool PrepareSprite(Component& component, DrawList::Kind kind, int& sortingOrder,
                   SpriteShape& shape) {
    if (kind == DrawList::Kind::Sprite) {
        auto& sprite = static_cast<SpriteRenderer&>(component);
        sprite.SetCulled(true);
        sortingOrder = sprite.sortingOrder;
        if (!sprite.enabled() || sprite.sprite == nullptr) return false;
        GeometryOf(sprite, shape);
        return true;
    }
    auto& trail = static_cast<TrailRenderer&>(component);
    if (!trail.enabled()) return false;
    const Vector3 head = trail.transform().position();
    RecordTrail(trail, head);
    if (trail.positionCount() == 0) return false;
    // A trail that has caught up with its object (a particle at rest) covers nothing.
    bool still = true;
    for (const Vector3& p : trail.positions()) still = still && (p - head).SqrMagnitude() < 1e-8f;
    if (still) return false;
    // Trails draw just under the sprite of their object.
    if (sortingOrder == kUnknownOrder) {
        auto* sprite = trail.GetComponent<SpriteRenderer>();
        sortingOrder = sprite != nullptr ? sprite->sortingOrder : 0;
    }
    TrailBox(trail, head, shape);
    return true;
}

void DrawSprite(Component& component, DrawList::Kind kind, const SpriteShape& shape,
                QuadBatch& batch, SpriteContext& context) {
    if (kind == DrawList::Kind::Trail) {
        DrawTrail(static_cast<TrailRenderer&>(component), batch, context);
        return;
    }
    auto& sprite = static_cast<SpriteRenderer&>(component);
    // A sprite without a picture is a particle dot.
    const auto& picture = sprite.sprite->texture ? sprite.sprite->texture : context.dot;
    batch.Add(Resolved(picture, context), context.shader, BlendMode::Alpha, shape.corners, shape.uv,
              sprite.color);
    sprite.SetCulled(false);
}

void ForgetDeadTrails() {
    std::erase_if(Trails(), [](const auto& entry) { return entry.second.trail.Get() == nullptr; });
}

}  // namespace engine::detail
