/*
 * Turns a glass profile into the distance shapes its picture is made from, and sizes the frame
 * around them. Outline builds the right side from the table up, mirrors it into a polygon and
 * joins on the stem, foot and handle. The profile's inner line needs at least one point, since its
 * ends are read unchecked.
 */
#include "content/templates/detail/GlassOutline.h"

#include <algorithm>

namespace content::templates::detail {

using engine::Vector2;

namespace {

// Holds the handle, whose outer edge lies 0.9 + 1.35 = 2.25 m beyond the wall at the floor.
constexpr float kHandleReach = 2.4f;
constexpr float kStemHalfWidth = 0.2f;

// Starts from the foot, so a foot wider than the bowl still counts; the handle does not.
float OuterHalfWidth(const GlassProfile& profile) {
    float widest = profile.footHalfWidth;
    for (Vector2 p : OffsetOutwards(profile.inner, profile.wall)) widest = std::max(widest, p.x);
    return widest;
}

Distance Handle(const GlassProfile& profile, const PictureFrame& frame) {
    const float wallX = profile.inner.front().x + profile.wall;
    const float midY = (profile.FloorY() + profile.RimY()) * 0.5f + 0.3f;
    const Vector2 centre{wallX + 0.9f, midY};
    Distance ring = Subtract(frame.RoundedBox(centre, {1.35f, 3.0f}, 1.2f),
                             frame.RoundedBox(centre, {0.6f, 2.2f}, 0.55f));
    // Only the part outside the wall: the inside stays clear for the liquid.
    const float wallPx = frame.Px(Vector2{wallX - 0.1f, 0}).x;
    // Negative means inside, so this keeps what lies right of the line. The line sits 0.1 m within
    // the wall's outer face, so handle and wall overlap without a gap.
    return Intersect(std::move(ring), [wallPx](Vector2 p) { return wallPx - p.x; });
}

}  // namespace

PictureFrame GlassFrame(const GlassProfile& profile, float pixelsPerMetre) {
    const float half = OuterHalfWidth(profile);
    PictureFrame frame;
    frame.pixelsPerMetre = pixelsPerMetre;
    frame.left = -(half + 0.7f);
    frame.right = half + 0.7f + (profile.handle ? kHandleReach : 0);
    frame.bottom = -0.45f;
    frame.top = profile.RimY() + 0.6f;
    return frame;
}

GlassOutline Outline(const GlassProfile& profile, const PictureFrame& frame) {
    GlassOutline out;
    const float rimY = profile.RimY();
    const float floorY = profile.FloorY();
    std::vector<Vector2> outer = OffsetOutwards(profile.inner, profile.wall);
    // Offsetting a sloping wall can shift its last point up or down; this puts it back level with
    // the rim.
    outer.back().y = rimY;
    std::vector<Vector2> right;
    if (profile.stand == GlassStand::Flat) {
        const float x0 = outer.front().x;
        // A thick base with softened corners.
        right = {{x0 - 0.3f, 0}, {x0, 0.3f}};
        out.baseHalfWidth = x0;
    } else if (profile.stand == GlassStand::Stem) {
        // The bowl rounds off into the top of the stem.
        right = {{kStemHalfWidth + 0.1f, floorY - 0.55f}};
        out.baseHalfWidth = profile.footHalfWidth;
    } else {
        // No base points are added here. The extra 0.45 covers the 0.42 radius of a claw foot
        // centred at footHalfWidth.
        out.baseHalfWidth = profile.footHalfWidth + 0.45f;
    }
    for (Vector2 p : outer) {
        // Keeps the side climbing: after a flat base ending at 0.3, a wall point at 0.33 is
        // dropped and one at 0.4 is kept.
        if (right.empty() || p.y > right.back().y + 0.05f) right.push_back(p);
    }
    // GlassFrame stops 0.6 m above the rim, so the polygon's closing edge at 1 m falls outside the
    // picture.
    right.push_back({outer.back().x, rimY + 1});
    out.body = frame.Polygon(Mirrored(right));
    if (profile.stand == GlassStand::Stem) {
        Distance stem = frame.Capsule({0, 0.3f}, {0, floorY - 0.3f}, kStemHalfWidth);
        Distance foot = frame.RoundedBox({0, 0.14f}, {profile.footHalfWidth, 0.14f}, 0.14f);
        // A low dome where the stem meets the foot.
        Distance dome = frame.Ellipse({0, 0.2f}, {profile.footHalfWidth * 0.42f, 0.5f});
        out.body = Union(Union(std::move(out.body), std::move(stem)),
                         Union(std::move(foot), std::move(dome)));
    }
    if (profile.handle) out.body = Union(std::move(out.body), Handle(profile, frame));
    std::vector<Vector2> inside = profile.inner;
    inside.push_back({profile.inner.back().x, rimY + 1});
    out.cavity = frame.Polygon(Mirrored(inside));
    out.belowRim = frame.Below(rimY);
    out.halfWidth = OuterHalfWidth(profile);
    return out;
}

}  // namespace content::templates::detail
