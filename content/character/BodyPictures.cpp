#include "content/character/BodyPictures.h"

#include "content/character/Pen.h"

namespace content::character {

using engine::Color;

Picture HeadPicture() {
    // Neck at the pivot; the face is a circle of 0.8 centred 0.85 above it. Wide and tall
    // enough for the inked buns and the bow.
    Picture out{{2.6f, 2.3f}, {0.5f, 0.0574f}, {}};
    Pen pen(out.size, out.pivot);
    // Buns first, so the head's outline runs over them.
    pen.Shape(pen.Circle(-0.86f, 1.42f, 0.3f), look::kHair);
    pen.Shape(pen.Circle(0.86f, 1.42f, 0.3f), look::kHair);
    pen.Shape(pen.Circle(0, 0.98f, 0.9f), look::kHair);
    pen.Shape(pen.Circle(-0.8f, 0.78f, 0.16f), look::kSkin);
    pen.Shape(pen.Circle(0.8f, 0.78f, 0.16f), look::kSkin);
    pen.Shape(pen.Ellipse(0, 0.82f, 0.8f, 0.76f), look::kSkin);
    // The fringe: the hair's circle above a scalloped line across the brow.
    Distance brow = pen.Box(0, 1.6f, 1.2f, 0.42f, 0);
    for (float x : {-0.55f, -0.18f, 0.18f, 0.55f}) brow = Union(brow, pen.Circle(x, 1.2f, 0.2f));
    pen.Shape(Intersect(pen.Circle(0, 0.98f, 0.9f), brow), look::kHair);
    pen.Flat(pen.Circle(0.28f, 1.62f, 0.12f), {1, 1, 1, 0.35f}, 3);
    // A bow on top.
    pen.Shape(pen.Polygon({{0, 1.86f}, {-0.36f, 2.06f}, {-0.36f, 1.66f}}), look::kShirt, 0.035f);
    pen.Shape(pen.Polygon({{0, 1.86f}, {0.36f, 2.06f}, {0.36f, 1.66f}}), look::kShirt, 0.035f);
    pen.Shape(pen.Circle(0, 1.86f, 0.1f), look::kShirt, 0.035f);
    pen.Flat(pen.Circle(-0.5f, 0.6f, 0.14f), look::kBlush, 6);
    pen.Flat(pen.Circle(0.5f, 0.6f, 0.14f), look::kBlush, 6);
    out.pixels = pen.Take();
    return out;
}

Picture TorsoPicture() {
    Picture out{{1.4f, 1.4f}, {0.5f, 0.05f}, {}};
    Pen pen(out.size, out.pivot);
    Distance body =
        Trapezoid(pen.P(0, 1.28f), pen.L(0.34f), pen.L(0.56f), pen.L(1.22f), pen.L(0.22f));
    pen.Shape(body, look::kShirt);
    // The skirt covers the lower third, with a white hem.
    Distance skirt = Intersect(body, pen.Box(0, 0, 1, 0.42f, 0));
    pen.Flat(skirt, look::kSkirt);
    pen.Flat(Intersect(body, pen.Box(0, 0.06f, 1, 0.05f, 0)), look::kWhite);
    pen.Flat(pen.Capsule(-0.56f, 0.42f, 0.56f, 0.42f, 0.02f), kInk);
    // Collar and a heart on the chest.
    pen.Shape(pen.Polygon({{-0.24f, 1.24f}, {0.24f, 1.24f}, {0, 1.02f}}), look::kWhite, 0.03f);
    Distance heart = Union(Union(pen.Circle(-0.08f, 0.76f, 0.09f), pen.Circle(0.08f, 0.76f, 0.09f)),
                           pen.Polygon({{-0.16f, 0.72f}, {0.16f, 0.72f}, {0, 0.54f}}));
    pen.Shape(heart, {1, 0.93f, 0.45f, 1}, 0.025f);
    pen.Flat(pen.Capsule(-0.28f, 1.05f, -0.36f, 0.62f, 0.05f), {1, 1, 1, 0.3f}, 3);
    out.pixels = pen.Take();
    return out;
}

Picture ArmPicture() {
    // The shoulder at the pivot; the sleeve's inked top reaches 0.23 above it.
    Picture out{{0.44f, 1.22f}, {0.5f, 0.795f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Shape(pen.Capsule(0, 0, 0, -0.7f, 0.12f), look::kSkin);
    pen.Shape(pen.Circle(0, -0.76f, 0.15f), look::kSkin);
    pen.Shape(pen.Capsule(0, 0.02f, 0, -0.22f, 0.165f), look::kShirt);
    out.pixels = pen.Take();
    return out;
}

Picture LegPicture() {
    Picture out{{0.56f, 1.1f}, {0.45f, 0.9f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Shape(pen.Capsule(0, 0, 0, -0.72f, 0.14f), look::kSkin);
    pen.Shape(pen.Box(0.06f, -0.84f, 0.2f, 0.11f, 0.1f), look::kShoe);
    pen.Flat(pen.Box(0.06f, -0.93f, 0.19f, 0.025f, 0.02f), look::kWhite);
    pen.Flat(pen.Circle(0.14f, -0.8f, 0.04f), {1, 1, 1, 0.6f}, 2);
    out.pixels = pen.Take();
    return out;
}

Picture LidPicture() {
    Picture out{{0.5f, 0.6f}, {0.5f, 1.0f}, {}};
    Pen pen(out.size, out.pivot);
    pen.Flat(pen.Ellipse(0, -0.3f, 0.24f, 0.29f), look::kSkin);
    pen.Flat(pen.Arc(0, -0.3f, 0.22f, 200, 340, 0.03f), kInk);
    out.pixels = pen.Take();
    return out;
}

}  // namespace content::character
