#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiSprite.h"

namespace engine {

enum class ImageType {
    /// The picture stretched over the rectangle.
    Simple,
    /// Nine-slice: corners keep their size, edges stretch along, the centre both ways.
    Sliced,
    /// Part of the picture by `fillAmount`; a picture with a border fills sliced for horizontal
    /// and vertical fills, so bars keep their ends.
    Filled,
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture (or a plain colour without one).
class Image : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<const UiSprite> sprite;
    /// Shown instead of `sprite` when set.
    std::shared_ptr<const UiSprite> overrideSprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    /// Sliced: whether the middle cell is drawn.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Left or Right for horizontal fills, Bottom or Top for vertical ones; radial fills start
    /// in that direction from the centre.
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    /// 0..1; values outside are clamped when drawn.
    float fillAmount = 1;
    /// Minimum picture alpha where the pointer hits; 0 accepts the whole rectangle.
    float alphaHitTestMinimumThreshold = 0;
    float pixelsPerUnitMultiplier = 1;

    const UiSprite* activeSprite() const;
    std::shared_ptr<Texture> mainTexture() const override;
    /// Picture pixels per rectangle unit, with the canvas's reference pixels per unit.
    float pixelsPerUnit() const;
    /// Sizes the rectangle to the picture.
    void SetNativeSize();

    bool Raycast(Vector2 local) const override;
    LayoutSizes GetLayoutSizes(int axis) override;

protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshOutdated() const override;

private:
    struct Settings {
        const UiSprite* sprite = nullptr;
        ImageType type = ImageType::Simple;
        bool preserveAspect = false;
        bool fillCenter = true;
        FillMethod fillMethod = FillMethod::Horizontal;
        FillOrigin fillOrigin = FillOrigin::Left;
        bool fillClockwise = true;
        float fillAmount = 1;
        float pixelsPerUnit = 1;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    Rect DrawnRect() const;

    Settings built_;
};

}  // namespace engine
