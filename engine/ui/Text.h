#pragma once

#include <string>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode {
    /// Lines that do not fit the rectangle are not drawn.
    Truncate,
    Overflow,
};

/// A label. Glyphs are rendered at the size they appear on screen (font size times the canvas
/// scale) and placed on whole pixels, so text stays sharp at any window size. Characters that
/// DejaVu lacks come from the colour emoji font, in their own colours.
class Text : public Graphic, public ILayoutElement {
public:
    /// UTF-8.
    std::string text;
    FontStyle fontStyle = FontStyle::Normal;
    /// In canvas units.
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;

    /// Unwrapped width and, at the current width, the wrapped height, in canvas units.
    float preferredWidth();
    float preferredHeight();
    /// The layout at the current rectangle, in pixels of the drawn size.
    const TextLayoutResult& layout();

    std::shared_ptr<Texture> mainTexture() const override;
    bool snapsToPixels() const override { return true; }
    LayoutSizes GetLayoutSizes(int axis) override;

protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshOutdated() const override;

private:
    struct Settings {
        std::string text;
        FontStyle fontStyle = FontStyle::Normal;
        float fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
        float lineSpacing = 1;
        int pixelSize = 0;
        bool operator==(const Settings&) const = default;
    };
    int PixelSize() const;
    /// Canvas units per drawn pixel.
    float UnitsPerPixel() const;
    bool SameSettings(const Settings& s) const;

    Settings built_;
    TextLayoutResult layout_;
    Settings layoutSettings_;
    float layoutWidth_ = -1;
    std::shared_ptr<Texture> firstPage_;
};

}  // namespace engine
