/*
 * Paints the details that lie over a glass's walls: the line of the inner floor, and a carved face
 * or a rolled rim with feet, as the profile's stand and decor ask. Shapes are given in metres,
 * turned into pixel distances by the frame, combined, and filled onto the canvas. Later fills
 * cover earlier ones, so the order of the calls matters.
 */
#include <cmath>

#include "content/templates/detail/GlassOutline.h"

namespace content::templates::detail {

using engine::Color;
using engine::Vector2;

namespace {

/// Carved into amber glass: brows, eyes, nose and a toothy grin, with bands above and below.
void DrawTikiFace(PictureCanvas& front, const GlassProfile& profile, const PictureFrame& frame,
                  const GlassOutline& outline) {
    const Color carve{0.5f, 0.24f, 0.06f, 0.62f};
    const float line = frame.Px(0.07f);
    // The face hangs on this height, and its parts sit at fixed offsets in metres, so it moves
    // with the glass but does not scale. With the floor at 1 and the rim at 9, y is 1 + 0.52 * 8 =
    // 5.16.
    const float y = profile.FloorY() + 0.52f * (profile.RimY() - profile.FloorY());
    for (float side : {-1.0f, 1.0f}) {
        front.Fill(Stroke(frame.RoundedBox({side * 1.15f, y + 0.95f}, {0.62f, 0.36f}, 0.3f), line),
                   carve);
        front.Fill(frame.Circle({side * 1.15f, y + 0.92f}, 0.17f), carve);
        front.Fill(frame.Capsule({side * 0.45f, y + 1.6f}, {side * 1.85f, y + 1.95f}, 0.12f),
                   carve);
    }
    front.Fill(Stroke(frame.Capsule({0, y + 0.55f}, {0, y - 0.05f}, 0.22f), line), carve);
    Distance mouth = frame.RoundedBox({0, y - 0.95f}, {1.55f, 0.42f}, 0.32f);
    front.Fill(Stroke(mouth, line), carve);
    for (float x : {-0.78f, 0.0f, 0.78f}) {
        // The tooth lines run from y - 0.5 to y - 1.4, slightly past the mouth's box (y - 0.53 to
        // y - 1.37), and are cut to it.
        front.Fill(Intersect(frame.Capsule({x, y - 0.5f}, {x, y - 1.4f}, 0.035f), mouth), carve);
    }
    for (float band : {profile.FloorY() + 0.45f, profile.RimY() - 0.85f}) {
        Distance across = frame.RoundedBox({0, band}, {outline.halfWidth + 1, 0.09f}, 0.05f);
        // The band is drawn a metre too wide on both sides and trimmed by the body, so its ends
        // follow the walls.
        front.Fill(Intersect(std::move(across), outline.body), carve);
    }
}

/// A thick white roll along the top and golden claw feet.
void DrawTub(PictureCanvas& front, const GlassProfile& profile, const PictureFrame& frame) {
    const Color gold{0.96f, 0.74f, 0.22f, 1};
    const Color goldEdge{0.66f, 0.43f, 0.08f, 1};
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * profile.footHalfWidth;
        // Radius and centre height are both 0.42, so the foot just touches the table at height 0.
        Distance leg = Union(frame.Circle({x, 0.42f}, 0.42f),
                             frame.Capsule({x, 0.5f}, {x * 0.9f, profile.FloorY() - 0.2f}, 0.26f));
        front.Fill(leg, goldEdge, 1.5f);
        // Smaller gold shapes over the dark leg leave its edge showing, 0.42 - 0.36 = 0.06 m
        // around the foot.
        front.Fill(Intersect(leg, frame.Circle({x, 0.42f}, 0.36f)), gold);
        front.Fill(frame.Capsule({x * 0.98f, 0.55f}, {x * 0.91f, profile.FloorY() - 0.25f}, 0.18f),
                   gold);
        front.Fill(frame.Circle({x - 0.12f, 0.55f}, 0.12f), Color{1, 0.95f, 0.7f, 0.9f}, 2);
    }
    const float reach = profile.RimHalfWidth() + profile.wall + 0.25f;
    Distance roll = frame.Capsule({-reach, profile.RimY()}, {reach, profile.RimY()}, 0.3f);
    // The outline colour goes first; the white roll on top is 0.04 m thinner on each side and
    // leaves it as a rim.
    front.Fill(roll, profile.outline, 1.5f);
    front.Fill(frame.Capsule({-reach, profile.RimY()}, {reach, profile.RimY()}, 0.26f),
               Color{0.99f, 0.99f, 1, 1});
    front.Fill(frame.Capsule({-reach + 0.2f, profile.RimY() + 0.1f},
                             {reach - 0.2f, profile.RimY() + 0.1f}, 0.07f),
               Color{1, 1, 1, 1}, 2);
    front.Fill(frame.Capsule({-reach + 0.1f, profile.RimY() - 0.16f},
                             {reach - 0.1f, profile.RimY() - 0.16f}, 0.06f),
               Color{0.8f, 0.84f, 0.92f, 1}, 2);
}

}  // namespace

void DrawGlassExtras(PictureCanvas& front, const GlassProfile& profile, const PictureFrame& frame,
                     const GlassOutline& outline) {
    if (profile.stand == GlassStand::Flat) {
        // The floor of the inside, seen slightly from above, through the thick base.
        const Vector2 radii{profile.inner.front().x, 0.26f};
        front.Fill(Stroke(frame.Ellipse({0, profile.FloorY()}, radii), frame.Px(0.03f)),
                   Color{1, 1, 1, 0.35f});
    }
    if (profile.decor == GlassDecor::TikiFace) DrawTikiFace(front, profile, frame, outline);
    if (profile.decor == GlassDecor::RolledRim) DrawTub(front, profile, frame);
}

}  // namespace content::templates::detail
