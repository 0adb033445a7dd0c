/*
 * Paints the props and costume pieces hung on or around the character. Each function fixes a world
 * size and pivot, gives the same two to a Pen, paints from back to front and returns the pixels
 * together with that size and pivot, so the part can be hung at the scale it was drawn for. Larger
 * pictures use fewer pixels per unit. Pieces that should share one outline are joined with Union
 * before Shape inks them.
 */
#include "content/character/PropPictures.h"

#include "content/character/BodyPictures.h"
#include "content/character/Pen.h"

namespace content::character {

using engine::Color;

namespace {

// Its alpha is below 1, so Shape inks only a ring and leaves the inside see-through.
const Color kGlassTint{0.85f, 0.95f, 1.0f, 0.55f};
const Color kJuice{1.0f, 0.62f, 0.12f, 1};
const Color kRatGrey{0.62f, 0.6f, 0.64f, 1};
const Color kRatPink{1.0f, 0.66f, 0.74f, 1};
const Color kLeaf{0.36f, 0.76f, 0.3f, 1};

}  // namespace

Picture HandGlassPicture() {
    Picture out{{0.7f, 1.0f}, {0.5f, 0.1f}, {}};
    Pen pen(out.size, out.pivot);
    // The straw goes first: the glass tints it, and the opaque juice hides its lower end.
    pen.Shape(pen.Capsule(0.08f, 0.3f, 0.26f, 0.82f, 0.04f), {1, 0.3f, 0.4f, 1}, 0.025f);
    Distance cup =
        Trapezoid(pen.P(0, 0.66f), pen.L(0.24f), pen.L(0.19f), pen.L(0.66f), pen.L(0.05f));
    pen.Shape(cup, kGlassTint, 0.035f);
    // The box is wider than the glass, and the intersection trims it to the slanted sides. It
    // fills up to 0.2 + 0.27 = 0.47, where the pale band of the next line is centred.
    pen.Flat(Intersect(cup, pen.Box(0, 0.2f, 0.3f, 0.27f, 0)), kJuice);
    pen.Flat(Intersect(cup, pen.Box(0, 0.47f, 0.3f, 0.025f, 0)), {1, 0.85f, 0.5f, 1});
    pen.Flat(pen.Capsule(-0.14f, 0.55f, -0.12f, 0.1f, 0.025f), {1, 1, 1, 0.7f}, 2);
    out.pixels = pen.Take();
    return out;
}

Picture FlamePicture(int phase) {
    Picture out{{2.4f, 2.0f}, {0.5f, 0.0f}, {}};
    Pen pen(out.size, out.pivot, 70);
    // Phase 0 leans right and any other value leans left, so alternating two pictures makes the
    // fire flicker.
    const float lean = phase == 0 ? 0.12f : -0.12f;
    const Color outer{1.0f, 0.38f, 0.1f, 0.9f};
    const Color inner{1.0f, 0.86f, 0.25f, 0.95f};
    // The outer pair comes first, so the taller middle flames overlap it.
    for (float x : {-0.8f, 0.8f, -0.35f, 0.35f}) {
        // Comparing floats exactly works here because x is copied from these same literals; change
        // them in both places.
        const float h = (x == -0.35f || x == 0.35f) ? 1.9f : 1.4f;
        // Flames left of centre lean half as far again, so the pairs do not move as mirror images.
        // In phase 0 the tip at -0.8 moves to -0.62, the one at 0.8 only to 0.92.
        const float tip = x + lean * (x < 0 ? 1.5f : 1);
        Distance flame = Union(pen.Circle(x, 0.35f, 0.32f),
                               pen.Polygon({{x - 0.31f, 0.4f}, {x + 0.31f, 0.4f}, {tip, h}}));
        pen.Shape(flame, outer, 0.03f);
        Distance core =
            Union(pen.Circle(x, 0.3f, 0.17f),
                  pen.Polygon({{x - 0.16f, 0.33f}, {x + 0.16f, 0.33f}, {tip, h * 0.7f}}));
        pen.Flat(core, inner);
    }
    out.pixels = pen.Take();
    return out;
}

Picture HeartPicture() {
    Picture out{{0.5f, 0.5f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    // Two circles for the lobes and a triangle for the point, joined first so that no ink runs
    // along the seams.
    Distance heart = Union(Union(pen.Circle(-0.09f, 0.05f, 0.1f), pen.Circle(0.09f, 0.05f, 0.1f)),
                           pen.Polygon({{-0.18f, 0.01f}, {0.18f, 0.01f}, {0, -0.2f}}));
    pen.Shape(heart, {1.0f, 0.3f, 0.45f, 1}, 0.03f);
    pen.Flat(pen.Circle(-0.1f, 0.08f, 0.035f), {1, 1, 1, 0.8f}, 2);
    out.pixels = pen.Take();
    return out;
}

Picture BanknotePicture() {
    Picture out{{0.7f, 0.42f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Shape(pen.Box(0, 0, 0.3f, 0.17f, 0.03f), {0.45f, 0.82f, 0.45f, 1}, 0.03f);
    pen.Flat(pen.Box(0, 0, 0.24f, 0.12f, 0.02f), {0.32f, 0.66f, 0.34f, 1});
    pen.Shape(pen.Circle(0, 0, 0.08f), {0.75f, 0.95f, 0.7f, 1}, 0.02f);
    out.pixels = pen.Take();
    return out;
}

Picture IceBlockPicture() {
    Picture out{{3.0f, 4.4f}, {0.5f, 0.0f}, {}};
    Pen pen(out.size, out.pivot, 60);
    // The low alpha lets whatever is behind show through the ice. The box starts at 0.05 and its
    // outline takes 0.04, so the ink just fits above the picture's bottom edge.
    pen.Shape(pen.Box(0, 2.15f, 1.35f, 2.1f, 0.3f), {0.7f, 0.92f, 1.0f, 0.42f}, 0.04f);
    pen.Flat(pen.Capsule(-1.0f, 3.8f, -1.0f, 1.6f, 0.08f), {1, 1, 1, 0.55f}, 3);
    pen.Flat(pen.Capsule(-0.7f, 3.9f, -0.2f, 3.9f, 0.06f), {1, 1, 1, 0.55f}, 3);
    pen.Flat(pen.Capsule(0.9f, 1.0f, 1.05f, 0.4f, 0.05f), {1, 1, 1, 0.4f}, 3);
    out.pixels = pen.Take();
    return out;
}

Picture WaterPicture() {
    Picture out{{9.0f, 4.0f}, {0.5f, 1.0f}, {}};
    Pen pen(out.size, out.pivot, 40);
    // The pivot is at the top, so the water lies at negative y. The box runs past the sides (4.6
    // against 4.5) and the bottom (-4.1 against -4), which keeps its outline out of sight there.
    Distance water = pen.Box(0, -2.1f, 4.6f, 2.0f, 0);
    // Nineteen circles, 0.5 apart, raise small bumps along the surface.
    for (int i = -9; i <= 9; ++i) {
        water = Union(water, pen.Circle(static_cast<float>(i) * 0.5f, -0.14f, 0.2f));
    }
    pen.Shape(water,
              VerticalGradient(pen.P(0, 0).y, pen.P(0, -4).y, {0.35f, 0.72f, 1.0f, 0.78f},
                               {0.1f, 0.35f, 0.8f, 0.9f}),
              0.04f);
    for (float x : {-3.0f, -1.2f, 0.8f, 2.6f}) {
        pen.Flat(pen.Capsule(x, -0.6f, x + 0.7f, -0.6f, 0.05f), {1, 1, 1, 0.5f}, 2);
    }
    out.pixels = pen.Take();
    return out;
}

Picture VinePicture() {
    Picture out{{1.8f, 3.4f}, {0.5f, 0.0f}, {}};
    Pen pen(out.size, out.pivot, 80);
    const Color stem{0.25f, 0.55f, 0.2f, 1};
    // A stem winding up from the feet to over the head, in short strokes.
    const float xs[] = {-0.1f, 0.45f, -0.4f, 0.5f, -0.35f, 0.3f, -0.1f};
    Distance vine;
    // Seven points give six strokes, each climbing 0.5, from y = 0.1 to 3.1. The 7 here and in the
    // leaf loop must match the length of xs.
    for (int i = 0; i + 1 < 7; ++i) {
        Distance piece = pen.Capsule(xs[i], 0.5f * static_cast<float>(i) + 0.1f, xs[i + 1],
                                     0.5f * static_cast<float>(i + 1) + 0.1f, 0.06f);
        vine = vine ? Union(vine, piece) : piece;
    }
    pen.Shape(vine, stem, 0.03f);
    for (int i = 0; i < 7; ++i) {
        const float x = xs[i];
        const float y = 0.5f * static_cast<float>(i) + 0.1f;
        // Leaves switch sides at each bend. The stem's swings alternate too, so at the wide bends
        // the leaf points back to the middle: at x = 0.45 it sits at 0.25. This keeps the leaves
        // well inside the picture.
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        pen.Shape(pen.Ellipse(x + side * 0.2f, y + 0.08f, 0.17f, 0.1f), kLeaf, 0.03f);
        pen.Flat(pen.Capsule(x + side * 0.08f, y + 0.06f, x + side * 0.32f, y + 0.1f, 0.015f),
                 stem);
    }
    // The flower sits just above the stem's last point, (-0.1, 3.1), and hides its end.
    pen.Shape(pen.Circle(-0.1f, 3.2f, 0.13f), {1.0f, 0.55f, 0.75f, 1}, 0.03f);
    pen.Flat(pen.Circle(-0.1f, 3.2f, 0.05f), {1.0f, 0.9f, 0.3f, 1});
    out.pixels = pen.Take();
    return out;
}

Picture RatEarsPicture() {
    Picture out{{2.4f, 1.0f}, {0.5f, 0.0f}, {}};
    Pen pen(out.size, out.pivot);
    // The two ears are drawn apart, with a clear gap for the head between them.
    for (float x : {-0.82f, 0.82f}) {
        pen.Shape(pen.Circle(x, 0.5f, 0.42f), kRatGrey);
        pen.Flat(pen.Circle(x, 0.5f, 0.26f), kRatPink);
    }
    out.pixels = pen.Take();
    return out;
}

Picture RatNosePicture() {
    Picture out{{0.3f, 0.26f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Shape(pen.Ellipse(0, 0, 0.1f, 0.075f), {1.0f, 0.42f, 0.55f, 1}, 0.03f);
    pen.Flat(pen.Circle(-0.03f, 0.02f, 0.025f), {1, 1, 1, 0.7f}, 2);
    out.pixels = pen.Take();
    return out;
}

Picture RatBeardPicture() {
    Picture out{{1.9f, 0.8f}, {0.5f, 0.6f}, {}};
    Pen pen(out.size, out.pivot);
    for (float side : {-1.0f, 1.0f}) {
        for (float dy : {0.12f, 0.0f, -0.12f}) {
            // The whiskers fan out from the middle: the top one climbs from 0.12 * 0.5 = 0.06 to
            // 0.12 * 1.6 = 0.192, the centre one stays level and the bottom one mirrors the top.
            pen.Flat(pen.Capsule(side * 0.25f, dy * 0.5f, side * 0.9f, dy * 1.6f, 0.018f), kInk);
        }
    }
    pen.Shape(pen.Ellipse(0, -0.08f, 0.3f, 0.16f), kRatGrey, 0.03f);
    // Drawn after the muzzle so that the teeth lie over it; they reach down to -0.33, below the
    // muzzle's edge at -0.24.
    pen.Shape(pen.Box(-0.055f, -0.25f, 0.05f, 0.08f, 0.02f), look::kWhite, 0.02f);
    pen.Shape(pen.Box(0.055f, -0.25f, 0.05f, 0.08f, 0.02f), look::kWhite, 0.02f);
    out.pixels = pen.Take();
    return out;
}

Picture BoltPicture() {
    Picture out{{1.4f, 5.0f}, {0.5f, 0.0f}, {}};
    Pen pen(out.size, out.pivot, 60);
    Distance bolt = pen.Polygon({{0.1f, 4.9f},
                                 {-0.45f, 2.7f},
                                 {0.05f, 2.75f},
                                 {-0.35f, 0.0f},
                                 {0.5f, 3.1f},
                                 {0.0f, 3.05f},
                                 {0.5f, 4.9f}});
    // The same outline is painted twice: first as a soft, half-clear glow, then as the sharp bolt
    // over it. The other way round, the glow would tint the bolt. The point is at y = 0, on the
    // pivot.
    pen.Flat(bolt, {1.0f, 1.0f, 0.6f, 0.6f}, 14);
    pen.Shape(bolt, {1.0f, 0.95f, 0.3f, 1}, 0.04f);
    out.pixels = pen.Take();
    return out;
}

Picture StreakPicture() {
    Picture out{{4.0f, 3.2f}, {1.0f, 0.0f}, {}};
    Pen pen(out.size, out.pivot, 50);
    // Heights and lengths pair up by index, so both arrays need the same count as the loop.
    const float ys[] = {0.4f, 1.0f, 1.6f, 2.2f, 2.8f};
    const float lengths[] = {2.6f, 3.6f, 3.0f, 3.8f, 2.4f};
    for (int i = 0; i < 5; ++i) {
        const float y = ys[i];
        // The pivot is the bottom right corner, so the streaks trail off to the left. They share a
        // right end at -0.2 and differ only in how far back they reach.
        pen.Flat(pen.Capsule(-lengths[i], y, -0.2f, y, 0.06f), Color{1.0f, 0.85f, 0.2f, 0.85f}, 1);
    }
    out.pixels = pen.Take();
    return out;
}

Picture ToiletDoorPicture() {
    Picture out{{2.4f, 4.4f}, {0.5f, 0.0f}, {}};
    Pen pen(out.size, out.pivot, 60);
    pen.Shape(pen.Box(0, 2.1f, 1.05f, 2.05f, 0.12f), {0.55f, 0.8f, 0.95f, 1});
    // The lighter panel sits 0.2 inside the door on each side, leaving a darker frame.
    pen.Flat(pen.Box(0, 2.1f, 0.85f, 1.85f, 0.08f), {0.62f, 0.86f, 1.0f, 1});
    pen.Shape(pen.Circle(0.72f, 2.0f, 0.1f), {1.0f, 0.8f, 0.3f, 1}, 0.03f);
    // The sign: a white plate with a little figure on it.
    pen.Shape(pen.Box(0, 3.3f, 0.42f, 0.42f, 0.1f), look::kWhite, 0.035f);
    pen.Flat(pen.Circle(0, 3.5f, 0.09f), {0.2f, 0.45f, 0.85f, 1});
    // The body starts at 3.4, just under the head, whose lower edge is at 3.5 - 0.09 = 3.41.
    pen.Flat(Trapezoid(pen.P(0, 3.4f), pen.L(0.08f), pen.L(0.2f), pen.L(0.32f), pen.L(0.03f)),
             {0.2f, 0.45f, 0.85f, 1});
    out.pixels = pen.Take();
    return out;
}

}  // namespace content::character
