/*
 * Draws a drinking straw into a picture, working in metres and converting through a PictureFrame.
 * Path gives the centre line for the style, Tube thickens it into a shape, and StrawPaint colours
 * that shape point by point. DrawStraw layers them from the dark outline up to the opening and,
 * for the topper style, an emoji on the end.
 */
#include "content/templates/StrawPicture.h"

#include <cmath>
#include <vector>

#include "content/templates/EmojiPicture.h"
#include "content/templates/detail/PictureFrame.h"

namespace content::templates {

using detail::PictureFrame;
using engine::Color;
using engine::Vector2;

namespace {

constexpr float kLoopsFrom = kStrawLength - 3.4f;
// How far the coil swings to each side of the centre; the picture's width for curly straws depends
// on it.
constexpr float kLoopReach = 0.75f;
constexpr float kTopperSize = 2.2f;

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

/// The straw's centre line, from its lower end up.
std::vector<Vector2> Path(StrawStyle style) {
    if (style != StrawStyle::Curly) return {{0, 0.1f}, {0, kStrawLength}};
    std::vector<Vector2> path{{0, 0.1f}, {0, kLoopsFrom}};
    constexpr int kSteps = 48;
    for (int i = 1; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        // Two and a half turns of a coil seen from the side.
        float turn = t * 5 * 3.14159265f;
        // Both sines are 0 at the start, so the coil joins the straight part without a jump. At
        // the end `turn` is 5 pi: x is back at 0, and the dip is at its full 0.35, so the path
        // stops that far below kStrawLength.
        path.push_back({kLoopReach * std::sin(turn), kLoopsFrom + t * (kStrawLength - kLoopsFrom) -
                                                         0.35f * std::sin(turn * 0.5f)});
    }
    return path;
}

// Needs at least two points. The capsules of neighbouring segments share an end point, so their
// round ends close the bends.
Distance Tube(const PictureFrame& frame, const std::vector<Vector2>& path, float halfWidth) {
    Distance tube = frame.Capsule(path[0], path[1], halfWidth);
    for (size_t i = 2; i < path.size(); ++i) {
        tube = Union(std::move(tube), frame.Capsule(path[i - 1], path[i], halfWidth));
    }
    return tube;
}

Paint StrawPaint(const StrawLook& look, const PictureFrame& frame) {
    // Captured by value, as the returned paint outlives this call. Working in metres keeps the
    // pattern the same size at any resolution.
    return [look, frame](Vector2 px) {
        Vector2 m = frame.Metres(px);
        if (look.style == StrawStyle::Rainbow) {
            // The hue repeats every 4.2 m. Adding 10 keeps the argument positive just below y = 0,
            // where fmod would otherwise return a negative hue.
            float hue = std::fmod(m.y / 4.2f + 10, 1.0f);
            return Color::HSVToRGB(hue, 0.62f, 1, false);
        }
        if (look.style == StrawStyle::Topper) return look.color;
        // Diagonal stripes, as if wound around the straw.
        float band = std::fmod(m.y * 1.6f + m.x * 2.2f + 100, 1.0f);
        return band < 0.45f ? Color{1, 0.98f, 0.96f, 1} : look.color;
    };
}

}  // namespace

StrawPicture DrawStraw(const StrawLook& look, float pixelsPerMetre) {
    const bool topper = look.style == StrawStyle::Topper;
    const float half = look.style == StrawStyle::Curly ? kLoopReach + 0.4f
                       : topper                        ? kTopperSize * 0.6f
                                                       : kStrawHalfWidth + 0.15f;
    PictureFrame frame{pixelsPerMetre, -half, -0.05f, half,
                       kStrawLength + (topper ? kTopperSize * 0.9f : 0.3f)};
    PictureCanvas canvas(frame.Width(), frame.Height());
    canvas.trueDistances = true;
    const std::vector<Vector2> path = Path(look.style);
    Distance tube = Tube(frame, path, kStrawHalfWidth);
    canvas.Fill(tube, Darker(look.color, 0.62f), 1.5f);
    // Slightly narrower than the dark tube beneath, which stays visible as an outline; the order
    // of these two fills matters.
    canvas.Fill(Tube(frame, path, kStrawHalfWidth - 0.045f), StrawPaint(look, frame));
    // A glint down the straight part, and the dark opening at the top.
    canvas.Fill(frame.Capsule({-0.08f, 0.4f}, {-0.08f, kLoopsFrom - 0.2f}, 0.035f),
                Color{1, 1, 1, 0.55f}, 2);
    const Vector2 end = path.back();
    canvas.Fill(frame.Ellipse(end, {kStrawHalfWidth * 0.8f, 0.08f}), Darker(look.color, 0.35f));
    if (topper) {
        engine::PixelBuffer emoji =
            EmojiPicture(look.icon, static_cast<int>(frame.Px(kTopperSize)));
        // The emoji picture has an 8 percent margin on each side, so it is about 1.16 times
        // kTopperSize wide; starting 0.58 of that size to the left centres it on the straw. Its
        // lower edge falls below the straw's end and hides the opening.
        Vector2 at = frame.Px(Vector2{-kTopperSize * 0.58f, kStrawLength + kTopperSize * 0.85f});
        canvas.Stamp(emoji, at);
    }
    return {canvas.Take(), frame.Pivot(), pixelsPerMetre};
}

}  // namespace content::templates
