/*
 * Cuts a polygon outline into convex pieces of at most eight points. The outline is first made
 * counter-clockwise, because the corner tests read a positive cross product as a left turn. A
 * small convex outline passes through whole; otherwise corners are cut off one by one, each ear
 * becoming a triangle.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/ShapeDesc.h"

namespace engine::detail {

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Positive for counter-clockwise order: the square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives
// 1.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    }
    return true;
}

bool InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<ShapeDesc> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<ShapeDesc> out;
    if (polygon.size() < 3) return out;
    std::vector<Vector2> p = polygon;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= 8 && IsConvex(p)) {
        out.push_back({false, {}, 0, p});
        return out;
    }
    // Ear clipping: O(n^2), fine for hand-made outlines.
    std::vector<Vector2> ring = p;
    // Ends the loop even if no corner can be cut; ten points allow 108 passes.
    size_t guard = ring.size() * ring.size() + 8;
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        size_t n = ring.size();
        Vector2 a = ring[(i + n - 1) % n];
        Vector2 b = ring[i % n];
        Vector2 c = ring[(i + 1) % n];
        float turn = Cross(a, b, c);
        bool ear = turn > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const Vector2& q = ring[k];
            // InsideTriangle counts the border as inside, so the triangle's own corners would
            // block every ear.
            if (q == a || q == b || q == c) continue;
            if (InsideTriangle(a, b, c, q)) ear = false;
        }
        if (ear || std::fabs(turn) < 1e-9f) {
            if (ear) out.push_back({false, {}, 0, {a, b, c}});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            // The cut changed the previous corner's neighbours, so that corner is tried again.
            i = i == 0 ? 0 : i - 1;
        } else {
            i = (i + 1) % n;
        }
    }
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0)
        out.push_back({false, {}, 0, ring});
    return out;
}

}  // namespace engine::detail
