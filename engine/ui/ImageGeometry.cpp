/*
 * Builds the shapes that images are drawn with, appending vertices to the caller's mesh and
 * keeping no state. Positions and texture coordinates are cut by the same fractions, so a partial
 * fill reveals the picture instead of squashing it. MakeSliceGrid lays four lines per axis, and
 * AddSliced and AddSlicedFill walk the nine cells between them, the latter cutting each cell with
 * AddFilledQuad. Radial fills are a fan of triangles around the centre.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

// The pivot decides which side gives way: a square picture in a 200 by 100 rectangle becomes 100
// wide, and `x` moves by 50 with pivot 0.5 or stays put with pivot 0. Empty sizes return the
// rectangle unchanged, as no ratio can be formed.
Rect PreserveAspect(const Rect& rect, Vector2 picture, Vector2 pivot) {
    if (picture.x <= 0 || picture.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float aspect = picture.x / picture.y;
    Rect r = rect;
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        r.x += (rect.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = rect.width / aspect;
        r.y += (rect.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

SliceGrid MakeSliceGrid(const Rect& rect, const UiSprite& sprite, float unitsPerPixel) {
    const SpriteBorder& b = sprite.border;
    const SpriteBorder& p = sprite.padding;
    float s = unitsPerPixel > 0 ? unitsPerPixel : 1;
    float left = b.left * s, right = b.right * s, bottom = b.bottom * s, top = b.top * s;
    // Borders that do not fit shrink in proportion, so the edges meet in the middle.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5. The two inner lines then
        // coincide and the middle column has no width.
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    SliceGrid g;
    // The outer lines move in by the padding, while the inner ones are measured from the
    // rectangle's edge. Padding therefore narrows the border cells and leaves the middle where it
    // is.
    g.x = {rect.x + p.left * s, rect.x + left, rect.xMax() - right, rect.xMax() - p.right * s};
    g.y = {rect.y + p.bottom * s, rect.y + bottom, rect.yMax() - top, rect.yMax() - p.top * s};
    Rect outer = sprite.outerUv();
    Rect inner = sprite.innerUv();
    // The texture lines do not follow the shrinking above, so shrunken borders show their whole
    // picture part squeezed.
    g.u = {outer.xMin(), inner.xMin(), inner.xMax(), outer.xMax()};
    g.v = {outer.yMin(), inner.yMin(), inner.yMax(), outer.yMax()};
    return g;
}

namespace {

// Cell (i, j) lies between lines i and i + 1, and j and j + 1, so both indices run from 0 to 2.
Rect Cell(const std::array<float, 4>& xs, const std::array<float, 4>& ys, int i, int j) {
    return Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]);
}

}  // namespace

void AddSliced(UiMesh& mesh, const SliceGrid& g, Color color, bool fillCenter) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!fillCenter && i == 1 && j == 1) continue;
            Rect position = Cell(g.x, g.y, i, j);
            // Columns or rows without a size would add vertices that draw nothing.
            if (position.width <= 0 || position.height <= 0) continue;
            mesh.AddQuad(position, Cell(g.u, g.v, i, j), color);
        }
    }
}

void AddFilledQuad(UiMesh& mesh, const Rect& position, const Rect& uv, Color color,
                   FillDirection direction, float fill) {
    float l = position.xMin(), b = position.yMin(), r = position.xMax(), t = position.yMax();
    float ul = uv.xMin(), vb = uv.yMin(), ur = uv.xMax(), vt = uv.yMax();
    // For a quad from 0 to 200 at 0.25, Right keeps 0 to 50 with the first quarter of the texture,
    // and Left keeps 150 to 200 with the last. A fill of 1 or more leaves the quad whole, which
    // AddSlicedFill relies on.
    if (fill < 1) {
        switch (direction) {
            case FillDirection::Right:
                r = l + (r - l) * fill;
                ur = ul + (ur - ul) * fill;
                break;
            case FillDirection::Left:
                l = r - (r - l) * fill;
                ul = ur - (ur - ul) * fill;
                break;
            case FillDirection::Up:
                t = b + (t - b) * fill;
                vt = vb + (vt - vb) * fill;
                break;
            case FillDirection::Down:
                b = t - (t - b) * fill;
                vb = vt - (vt - vb) * fill;
                break;
        }
    }
    mesh.AddQuad(Rect::MinMax(l, b, r, t), Rect::MinMax(ul, vb, ur, vt), color);
}

void AddSlicedFill(UiMesh& mesh, const SliceGrid& g, Color color, FillDirection direction,
                   float amount, bool fillCenter) {
    if (amount < 0.001f) return;
    bool horizontal = direction == FillDirection::Right || direction == FillDirection::Left;
    bool reversed = direction == FillDirection::Left || direction == FillDirection::Down;
    const auto& lines = horizontal ? g.x : g.y;
    float span = lines[3] - lines[0];
    // Position of a grid line as a share of the whole span. A span of zero returns the plain
    // distance to avoid dividing by it.
    auto fraction = [&](int line) {
        float d = lines[line] - lines[0];
        return span > 0 ? d / span : d;
    };
    for (int i = 0; i < 3; ++i) {      // columns
        for (int j = 0; j < 3; ++j) {  // rows
            if (!fillCenter && i == 1 && j == 1) continue;
            int k = horizontal ? i : j;
            // For lines at 0, 10, 90 and 100 filled to 0.5 rightwards, the first cell gets 0.5 /
            // 0.1 = 5 and is drawn whole, the middle gets 0.4 / 0.8 = 0.5, and the last starts at
            // 0.9 and is skipped. Reversed directions measure the same shares from the far end.
            float start = reversed ? 1 - fraction(k + 1) : fraction(k);
            float end = reversed ? 1 - fraction(k) : fraction(k + 1);
            if (start >= amount) continue;
            Rect position = Cell(g.x, g.y, i, j);
            if (position.width <= 0 || position.height <= 0) continue;
            float cellFill = end > start ? (amount - start) / (end - start) : 1;
            AddFilledQuad(mesh, position, Cell(g.u, g.v, i, j), color, direction, cellFill);
        }
    }
}

namespace {

// Angles are in radians, growing anticlockwise from the right with y upwards.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return Mathf::PI * 0.5f;
        case FillOrigin::Left:
            return Mathf::PI;
        case FillOrigin::Bottom:
            break;
    }
    return -Mathf::PI * 0.5f;
}

// Where a ray from the centre of the square [-1, 1]^2 leaves it.
Vector2 SquareEdge(float angle) {
    // Dividing by the larger component puts that one at 1 or -1: 45 degrees gives (0.707, 0.707)
    // and so the corner (1, 1). The larger component of a unit vector is at least 0.707, so the
    // divisor is never zero.
    Vector2 d{std::cos(angle), std::sin(angle)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

}  // namespace

void AddRadialFill(UiMesh& mesh, const Rect& position, const Rect& uv, Color color,
                   FillOrigin origin, bool clockwise, float amount) {
    if (amount < 0.001f) return;
    if (amount >= 1) {
        mesh.AddQuad(position, uv, color);
        return;
    }
    const float start = StartAngle(origin);
    const float sweep = amount * 2 * Mathf::PI;
    const float dir = clockwise ? -1.0f : 1.0f;
    // Boundary points in sweep order: the start, the corners passed, the end.
    std::vector<std::pair<float, Vector2>> points{{0.0f, SquareEdge(start)}};
    // Adds the corners inside the sweep, without which the outline would cut straight across them.
    // A clockwise quarter from Top starts at 90 degrees: the corner at 45 is 45 along and is kept,
    // while the others are 135 or more along and dropped.
    for (int k = 0; k < 4; ++k) {
        float corner = Mathf::PI * (0.25f + 0.5f * static_cast<float>(k));
        float delta = std::fmod(dir * (corner - start), 2 * Mathf::PI);
        // fmod keeps the sign of its first argument, so a corner behind the start needs a turn
        // added.
        if (delta < 0) delta += 2 * Mathf::PI;
        // Strict comparisons leave out a corner that coincides with the start or end point, which
        // are added separately.
        if (delta > 0 && delta < sweep) points.push_back({delta, SquareEdge(corner)});
    }
    points.push_back({sweep, SquareEdge(start + dir * sweep)});
    // The corners were found in a fixed anticlockwise order, but the fan joins neighbours, so they
    // must follow the sweep.
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Maps the square from -1..1 to 0..1 and uses that one share for both position and texture, so
    // the picture stays in place under the pie.
    auto place = [&](Vector2 square) {
        Vector2 t{(square.x + 1) * 0.5f, (square.y + 1) * 0.5f};
        Vector2 at{position.x + t.x * position.width, position.y + t.y * position.height};
        Vector2 st{uv.x + t.x * uv.width, uv.y + t.y * uv.height};
        return mesh.AddVertex(at, color, st);
    };
    uint32_t centre = place({0, 0});
    uint32_t previous = place(points[0].second);
    for (size_t i = 1; i < points.size(); ++i) {
        uint32_t next = place(points[i].second);
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace engine
