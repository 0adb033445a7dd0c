#include "content/templates/GlassPicture.h"

#include <algorithm>

#include "content/templates/detail/GlassOutline.h"

namespace content::templates {

using detail::PictureFrame;
using engine::Color;
using engine::Vector2;

namespace {

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

/// A soft light streak that follows one wall on the inside, `from`..`to` metres in from it.
Distance Streak(const GlassProfile& profile, const PictureFrame& frame, float side, float from,
                float to, float y0, float y1) {
    std::vector<Vector2> near, far;
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        float w = profile.HalfWidthAt(y);
        near.push_back({side * std::max(w - from, 0.0f), y});
        far.push_back({side * std::max(w - to, 0.0f), y});
    }
    near.insert(near.end(), far.rbegin(), far.rend());
    return frame.Polygon(near);
}

void DrawHighlights(PictureCanvas& front, const GlassProfile& profile, const PictureFrame& frame,
                    const detail::GlassOutline& outline) {
    const float floorY = profile.FloorY();
    const float height = profile.RimY() - floorY;
    const float soft = frame.Px(0.12f);
    // The window light: a broad streak down the left, a thin one beside it, a short one right.
    front.Fill(
        Intersect(Streak(profile, frame, -1, 0.3f, 0.75f, floorY + 0.5f, profile.RimY() - 0.7f),
                  outline.cavity),
        Color{1, 1, 1, 0.34f}, soft);
    front.Fill(
        Intersect(Streak(profile, frame, -1, 0.95f, 1.1f, floorY + 1.2f, profile.RimY() - 1.6f),
                  outline.cavity),
        Color{1, 1, 1, 0.22f}, soft * 0.5f);
    front.Fill(Intersect(Streak(profile, frame, 1, 0.28f, 0.46f, floorY + 0.35f * height,
                                floorY + 0.75f * height),
                         outline.cavity),
               Color{1, 1, 1, 0.22f}, soft);
    // A bright edge down the lit side of the glass itself.
    front.Fill(Intersect(Intersect(detail::Stroke(outline.body, frame.Px(0.05f)), outline.belowRim),
                         [centre = frame.Px(Vector2{0, 0}).x](Vector2 p) { return p.x - centre; }),
               Color{1, 1, 1, 0.45f}, 1);
}

/// The rim seen a little from above: the near half over the liquid, the far half under it.
void DrawRim(PictureCanvas& front, PictureCanvas& back, const GlassProfile& profile,
             const PictureFrame& frame) {
    if (profile.decor == GlassDecor::RolledRim) return;
    const Vector2 centre{0, profile.RimY()};
    const Vector2 radii{profile.RimHalfWidth() + profile.wall * 0.5f, 0.34f};
    Distance ring = detail::Stroke(frame.Ellipse(centre, radii), frame.Px(profile.wall * 0.32f));
    Distance edge =
        detail::Stroke(frame.Ellipse(centre, radii), frame.Px(profile.wall * 0.32f) + 1);
    back.Fill(Intersect(edge, frame.Above(profile.RimY())), WithAlpha(profile.outline, 0.45f));
    back.Fill(Intersect(ring, frame.Above(profile.RimY())), Color{1, 1, 1, 0.5f});
    front.Fill(Intersect(edge, frame.Below(profile.RimY())), profile.outline);
    front.Fill(Intersect(ring, frame.Below(profile.RimY())), Color{0.97f, 0.99f, 1, 0.9f});
}

}  // namespace

GlassPictures DrawGlass(const GlassProfile& profile, float pixelsPerMetre) {
    const PictureFrame frame = detail::GlassFrame(profile, pixelsPerMetre);
    const detail::GlassOutline outline = detail::Outline(profile, frame);
    PictureCanvas front(frame.Width(), frame.Height());
    PictureCanvas back(frame.Width(), frame.Height());
    front.trueDistances = back.trueDistances = true;

    // Under the liquid: the glass's shadow on the table and the faint far side of the inside.
    back.Fill(frame.Ellipse({0, 0.02f}, {outline.baseHalfWidth * 1.12f, 0.3f}),
              Color{0.1f, 0.06f, 0.02f, 0.22f}, frame.Px(0.25f));
    const Vector2 rim = frame.Px(Vector2{0, profile.RimY()});
    const Vector2 floor = frame.Px(Vector2{0, profile.FloorY()});
    back.Fill(Intersect(outline.cavity, outline.belowRim),
              VerticalGradient(rim.y, floor.y, WithAlpha(profile.tint, 0.1f),
                               WithAlpha(profile.tint, 0.22f)));

    // Over the liquid: the walls, their outline and the light on them.
    Distance walls = Intersect(Subtract(outline.body, outline.cavity), outline.belowRim);
    front.Fill(walls, profile.tint);
    front.Fill(Intersect(detail::Stroke(outline.cavity, frame.Px(0.03f)), outline.belowRim),
               WithAlpha(profile.outline, 0.5f));
    front.Fill(Intersect(detail::Stroke(outline.body, frame.Px(0.035f)), outline.belowRim),
               profile.outline);
    detail::DrawGlassExtras(front, profile, frame, outline);
    DrawHighlights(front, profile, frame, outline);
    DrawRim(front, back, profile, frame);
    return {back.Take(), front.Take(), frame.Pivot(), pixelsPerMetre};
}

}  // namespace content::templates
