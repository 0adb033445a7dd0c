/*
 * Draws the facial features in code, one small picture per function. Each sets a size and a
 * central pivot, lays shapes on a Pen made for them, and hands the finished pixels over in the
 * returned Picture. Coordinates are measured from the pivot with y upwards, so a shape has to stay
 * within half the size on every side. Shapes are painted in call order, later ones over earlier
 * ones.
 */
#include "content/character/FacePictures.h"

#include "content/character/BodyPictures.h"
#include "content/character/Pen.h"

namespace content::character {

using engine::Color;

namespace {

const Color kIris{0.33f, 0.2f, 0.45f, 1};
const Color kMouth{0.55f, 0.12f, 0.2f, 1};
const Color kTongue{1.0f, 0.45f, 0.5f, 1};

}  // namespace

Picture EyePicture() {
    Picture out{{0.5f, 0.6f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Shape(pen.Ellipse(0, 0, 0.2f, 0.25f), look::kWhite, 0.035f);
    pen.Flat(pen.Ellipse(0.01f, -0.04f, 0.15f, 0.19f), kIris);
    pen.Flat(pen.Ellipse(0.01f, -0.05f, 0.08f, 0.1f), kInk);
    // The highlights come last, on top of the pupil. They are off-centre, and the figure uses this
    // picture unmirrored for both eyes, so the light seems to come from one side.
    pen.Flat(pen.Circle(0.06f, 0.05f, 0.055f), look::kWhite);
    pen.Flat(pen.Circle(-0.05f, -0.1f, 0.025f), look::kWhite);
    out.pixels = pen.Take();
    return out;
}

Picture HappyEyePicture() {
    Picture out{{0.5f, 0.4f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    // The upper part of a circle centred below the pivot: it peaks at -0.1 + 0.16 = 0.06 and its
    // ends drop to about -0.045.
    pen.Flat(pen.Arc(0, -0.1f, 0.16f, 20, 160, 0.04f), kInk);
    out.pixels = pen.Take();
    return out;
}

Picture CrossEyePicture() {
    Picture out{{0.5f, 0.5f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Flat(Union(pen.Capsule(-0.14f, -0.14f, 0.14f, 0.14f, 0.045f),
                   pen.Capsule(-0.14f, 0.14f, 0.14f, -0.14f, 0.045f)),
             kInk);
    out.pixels = pen.Take();
    return out;
}

Picture BrowPicture() {
    Picture out{{0.4f, 0.2f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    // Rises from left to right, which puts the low end on the outside of the left brow. The right
    // brow needs the mirroring done in BuildEyes.
    pen.Flat(pen.Capsule(-0.13f, -0.04f, 0.13f, 0.04f, 0.035f), look::kHair);
    out.pixels = pen.Take();
    return out;
}

Picture SmilePicture() {
    Picture out{{0.5f, 0.3f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    // Angles run anticlockwise from the right, so 205 to 335 passes through the bottom at 270 and
    // the ends turn up.
    pen.Flat(pen.Arc(0, 0.1f, 0.15f, 205, 335, 0.032f), kInk);
    out.pixels = pen.Take();
    return out;
}

Picture GrinPicture() {
    Picture out{{0.56f, 0.4f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    // The box's top edge, -0.2 + 0.28 = 0.08, runs through the circle's centre, so only the lower
    // half remains: a flat-topped grin.
    Distance mouth = Intersect(pen.Circle(0, 0.08f, 0.22f), pen.Box(0, -0.2f, 0.4f, 0.28f, 0));
    pen.Shape(mouth, kMouth, 0.035f);
    // Tongue and teeth are cut to the mouth's own shape, so they cannot spill over its edge.
    pen.Flat(Intersect(mouth, pen.Circle(0, -0.2f, 0.12f)), kTongue);
    pen.Flat(Intersect(mouth, pen.Box(0, 0.06f, 0.3f, 0.03f, 0)), look::kWhite);
    out.pixels = pen.Take();
    return out;
}

Picture FrownPicture() {
    Picture out{{0.5f, 0.3f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Flat(pen.Arc(0, -0.12f, 0.15f, 30, 150, 0.032f), kInk);
    out.pixels = pen.Take();
    return out;
}

Picture OpenMouthPicture() {
    Picture out{{0.4f, 0.44f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    Distance mouth = pen.Ellipse(0, 0, 0.12f, 0.15f);
    pen.Shape(mouth, kMouth, 0.035f);
    pen.Flat(Intersect(mouth, pen.Circle(0, -0.13f, 0.09f)), kTongue);
    out.pixels = pen.Take();
    return out;
}

Picture KissPicture() {
    Picture out{{0.4f, 0.4f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Shape(pen.Ellipse(0, 0.04f, 0.1f, 0.07f), {0.93f, 0.16f, 0.3f, 1}, 0.03f);
    // The lips overlap between -0.03 and 0; the lower one is painted second and covers the join.
    pen.Shape(pen.Ellipse(0, -0.07f, 0.09f, 0.07f), {0.93f, 0.16f, 0.3f, 1}, 0.03f);
    pen.Flat(pen.Circle(-0.03f, 0.06f, 0.025f), {1, 1, 1, 0.7f}, 2);
    out.pixels = pen.Take();
    return out;
}

Picture WavyMouthPicture() {
    Picture out{{0.56f, 0.3f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    // Four strokes, each starting where the last one ended, with heights going 0, 0.06, 0, 0.06,
    // 0. Moving one point means moving it in both strokes that share it.
    Distance wave = pen.Capsule(-0.22f, 0, -0.11f, 0.06f, 0.03f);
    wave = Union(wave, pen.Capsule(-0.11f, 0.06f, 0, 0, 0.03f));
    wave = Union(wave, pen.Capsule(0, 0, 0.11f, 0.06f, 0.03f));
    wave = Union(wave, pen.Capsule(0.11f, 0.06f, 0.22f, 0, 0.03f));
    pen.Flat(wave, kInk);
    out.pixels = pen.Take();
    return out;
}

Picture TearPicture() {
    Picture out{{0.24f, 0.34f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    // The triangle's base is 0.07 to each side at a height where the circle reaches about 0.074,
    // so its corners stay hidden and the outline runs smoothly into the tip.
    Distance drop = Union(pen.Circle(0, -0.04f, 0.08f),
                          pen.Polygon({{-0.07f, -0.01f}, {0.07f, -0.01f}, {0, 0.13f}}));
    pen.Shape(drop, {0.45f, 0.8f, 1.0f, 1}, 0.025f);
    pen.Flat(pen.Circle(-0.025f, -0.03f, 0.025f), look::kWhite);
    out.pixels = pen.Take();
    return out;
}

Picture ShadesPicture() {
    Picture out{{1.3f, 0.5f}, {0.5f, 0.5f}, {}};
    Pen pen(out.size, out.pivot);
    const Color glass{0.12f, 0.1f, 0.18f, 1};
    pen.Shape(pen.Box(-0.32f, 0, 0.24f, 0.16f, 0.1f), glass, 0.03f);
    pen.Shape(pen.Box(0.32f, 0, 0.24f, 0.16f, 0.1f), glass, 0.03f);
    pen.Flat(pen.Capsule(-0.1f, 0.08f, 0.1f, 0.08f, 0.03f), glass);
    // Both glints slant the same way, the second being the first moved by 0.64, the distance
    // between the lenses.
    pen.Flat(pen.Capsule(-0.45f, 0.06f, -0.3f, -0.06f, 0.03f), {1, 1, 1, 0.6f});
    pen.Flat(pen.Capsule(0.19f, 0.06f, 0.34f, -0.06f, 0.03f), {1, 1, 1, 0.6f});
    out.pixels = pen.Take();
    return out;
}

}  // namespace content::character
