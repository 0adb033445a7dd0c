/*
 * Lays out a label and turns it into textured quads. Glyphs are measured and placed in drawn
 * pixels, and UnitsPerPixel brings the results back to canvas units for the mesh and the preferred
 * sizes. layout() is cached by settings, pixel size and rectangle width, so measuring the height
 * and building the mesh can share one result. The fields are public and written directly, so
 * changes are found by comparing them with saved copies.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Text::PixelSize() const {
    Canvas* c = canvas();
    float scale = c != nullptr ? c->rootCanvas().scaleFactor() : 1.0f;
    // The lower bound of 1 also keeps UnitsPerPixel from dividing by zero.
    return std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 1000);
}

float Text::UnitsPerPixel() const {
    int pixels = PixelSize();
    // Divides by the rounded pixel size, not the canvas scale: size 15 at scale 1.5 is 22.5, drawn
    // at 23 pixels, so one pixel is 15 / 23 units and the text keeps its nominal size.
    return fontSize > 0 ? fontSize / static_cast<float>(pixels) : 1.0f;
}

bool Text::SameSettings(const Settings& s) const {
    return s.text == text && s.fontStyle == fontStyle && s.fontSize == fontSize &&
           s.alignment == alignment && s.horizontalOverflow == horizontalOverflow &&
           s.verticalOverflow == verticalOverflow && s.lineSpacing == lineSpacing &&
           s.pixelSize == PixelSize();
}

bool Text::MeshOutdated() const {
    return !SameSettings(built_);
}

const TextLayoutResult& Text::layout() {
    float width = rectTransform().rect().width;
    if (SameSettings(layoutSettings_) && width == layoutWidth_) return layout_;
    layoutSettings_ = {text,        fontStyle,          fontSize,
                       alignment,   horizontalOverflow, verticalOverflow,
                       lineSpacing, PixelSize()};
    layoutWidth_ = width;
    // LayoutText takes 0 as no wrapping, so a wrapping label in an empty rectangle gets one pixel
    // instead.
    float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap
                         ? std::max(width / UnitsPerPixel(), 1.0f)
                         : 0.0f;
    auto& metrics = FontLibrary::Current().Metrics(fontStyle, PixelSize());
    layout_ = LayoutText(DecodeUtf8(text), metrics, maxWidth, lineSpacing);
    return layout_;
}

float Text::preferredWidth() {
    auto& metrics = FontLibrary::Current().Metrics(fontStyle, PixelSize());
    // Lays out apart from the cache, which holds the wrapped result.
    return LayoutText(DecodeUtf8(text), metrics, 0, lineSpacing).width * UnitsPerPixel();
}

float Text::preferredHeight() {
    // LayoutText returns one line even for empty text, so without this an empty label would take
    // up a line's height.
    if (text.empty()) return 0;
    return layout().height * UnitsPerPixel();
}

LayoutSizes Text::GetLayoutSizes(int axis) {
    return axis == 0 ? LayoutSizes{0, preferredWidth(), -1} : LayoutSizes{0, preferredHeight(), -1};
}

std::shared_ptr<Texture> Text::mainTexture() const {
    return firstPage_ != nullptr ? firstPage_ : FontLibrary::Current().atlas().white().texture;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    // Saved before the early return, so a label that was just emptied also counts as built.
    built_ = {text,        fontStyle,  fontSize, alignment, horizontalOverflow, verticalOverflow,
              lineSpacing, PixelSize()};
    firstPage_ = nullptr;
    if (text.empty()) return;
    const TextLayoutResult& laid = layout();
    FontLibrary& library = FontLibrary::Current();
    const int pixels = PixelSize();
    const float k = UnitsPerPixel();
    const float lineHeight = library.Metrics(fontStyle, pixels).lineHeight();
    // Work in drawn pixels from the pivot, rounding every line to whole pixels.
    Rect r = rectTransform().rect();
    Rect px{r.x / k, r.y / k, r.width / k, r.height / k};
    // y grows upwards. With a height of 100, text 40 high and middle alignment, the top is (100 -
    // 40) * 0.5 = 30 pixels below the upper edge.
    float top = px.yMax() - (px.height - laid.height) * VerticalFractionFromTop(alignment);
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        const TextLine& line = laid.lines[i];
        float lineTop = std::round(top - static_cast<float>(i) * lineHeight * lineSpacing);
        // One pixel of slack allows for the rounding of lineTop, so a line that just fits is not
        // lost.
        if (verticalOverflow == VerticalWrapMode::Truncate && lineTop - lineHeight < px.y - 1) {
            break;
        }
        float lineX = std::round(px.x + (px.width - line.width) * HorizontalFraction(alignment));
        for (size_t g = line.begin; g < line.end; ++g) {
            const PlacedGlyph& placed = laid.glyphs[g];
            const AtlasGlyph& glyph = library.Glyph(fontStyle, pixels, placed.ch);
            // Nothing to draw, and the following glyphs' positions already include this one's
            // advance.
            if (glyph.region.texture == nullptr) continue;
            float x0 = std::round(lineX + placed.x + glyph.left);
            float y1 = std::round(lineTop - glyph.top);
            Rect quad{x0 * k, (y1 - glyph.height) * k, glyph.width * k, glyph.height * k};
            // Coloured glyphs keep their own colours and take only the label's alpha.
            Color c = glyph.color ? Color{1, 1, 1, color.a} : color;
            if (firstPage_ == nullptr) firstPage_ = glyph.region.texture;
            // Glyphs of one label can lie on different textures, so the section is chosen for each
            // quad.
            mesh.BeginSection(glyph.region.texture);
            mesh.AddQuad(quad, glyph.region.uv, c);
        }
    }
}

}  // namespace engine
