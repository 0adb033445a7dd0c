/*
 * Converts between metres and picture pixels and builds shapes as distance functions in pixels,
 * negative inside. The shape methods convert their arguments once, up front, and the functions
 * made here capture plain values, so they stay valid after the frame is gone.
 */
#include "content/templates/detail/PictureFrame.h"

#include <algorithm>
#include <cmath>

namespace content::templates::detail {

using engine::Vector2;

int PictureFrame::Width() const {
    // Rounds up so a partial column is not lost: 2.51 m at 40 pixels per metre is 100.4, giving
    // 101.
    return std::max(1, static_cast<int>(std::ceil((right - left) * pixelsPerMetre)));
}

int PictureFrame::Height() const {
    return std::max(1, static_cast<int>(std::ceil((top - bottom) * pixelsPerMetre)));
}

Vector2 PictureFrame::Px(Vector2 metres) const {
    return {(metres.x - left) * pixelsPerMetre, (top - metres.y) * pixelsPerMetre};
}

Vector2 PictureFrame::Metres(Vector2 px) const {
    return {left + px.x / pixelsPerMetre, top - px.y / pixelsPerMetre};
}

Vector2 PictureFrame::Pivot() const {
    // Divides by the rounded pixel size, as the pivot is a fraction of the real picture. From -2
    // to 2 m at 40 per metre, it is 80 / 160 = 0.5.
    return {-left * pixelsPerMetre / static_cast<float>(Width()),
            -bottom * pixelsPerMetre / static_cast<float>(Height())};
}

Distance PictureFrame::Polygon(const std::vector<Vector2>& metres) const {
    std::vector<Vector2> px;
    px.reserve(metres.size());
    for (Vector2 m : metres) px.push_back(Px(m));
    return content::Polygon(std::move(px));
}

Distance PictureFrame::Circle(Vector2 centre, float radius) const {
    return content::Circle(Px(centre), Px(radius));
}

Distance PictureFrame::Capsule(Vector2 a, Vector2 b, float halfWidth) const {
    return content::Capsule(Px(a), Px(b), Px(halfWidth));
}

Distance PictureFrame::RoundedBox(Vector2 centre, Vector2 halfSize, float radius) const {
    // The half size is a length, so it is scaled without the shift and flip that Px gives a point.
    return content::RoundedBox(Px(centre), halfSize * pixelsPerMetre, Px(radius));
}

Distance PictureFrame::Ellipse(Vector2 centre, Vector2 radii) const {
    const Vector2 c = Px(centre);
    // At least half a pixel, so a zero radius cannot divide by zero below.
    const float a = std::max(Px(radii.x), 0.5f);
    const float b = std::max(Px(radii.y), 0.5f);
    return [c, a, b](Vector2 p) {
        const float dx = p.x - c.x, dy = p.y - c.y;
        const float f = dx * dx / (a * a) + dy * dy / (b * b) - 1;
        const float gx = 2 * dx / (a * a), gy = 2 * dy / (b * b);
        const float g = std::sqrt(gx * gx + gy * gy);
        // The gradient vanishes at the centre, which is well inside anyway.
        return g > 1e-6f ? f / g : -std::min(a, b);
    };
}

Distance PictureFrame::Below(float y) const {
    const float row = Px(Vector2{0, y}).y;
    return [row](Vector2 p) { return row - p.y; };
}

Distance PictureFrame::Above(float y) const {
    const float row = Px(Vector2{0, y}).y;
    return [row](Vector2 p) { return p.y - row; };
}

Distance Stroke(Distance shape, float halfWidth) {
    // The band extends to both sides of the outline, so the line is twice halfWidth thick.
    return
        [shape = std::move(shape), halfWidth](Vector2 p) { return std::abs(shape(p)) - halfWidth; };
}

std::vector<Vector2> Mirrored(const std::vector<Vector2>& right) {
    std::vector<Vector2> all = right;
    // Walks back from top to bottom so the loop does not cross itself: (1,0), (2,3) is followed by
    // (-2,3), (-1,0).
    for (auto it = right.rbegin(); it != right.rend(); ++it) all.push_back({-it->x, it->y});
    return all;
}

}  // namespace content::templates::detail
