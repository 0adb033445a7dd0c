/*
 * Turns a picture and its settings into a mesh, and answers hit tests and layout questions from
 * the same settings. OnPopulateMesh records what it built from in `built_`, and MeshOutdated
 * compares that with the present values, so plain field writes are noticed without a setter.
 * DrawnRect is shared by drawing and hit testing, which keeps the touchable area on the visible
 * picture. Sizes in picture pixels become rectangle units through pixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const UiSprite* Image::activeSprite() const {
    return overrideSprite != nullptr ? overrideSprite.get() : sprite.get();
}

std::shared_ptr<Texture> Image::mainTexture() const {
    const UiSprite* s = activeSprite();
    return s != nullptr ? s->texture : nullptr;
}

// A sprite at 200 on a canvas with reference 100 gives 2, so a 300 pixel picture is 150 units
// wide. Results of zero or less become 1, because callers divide by this.
float Image::pixelsPerUnit() const {
    const UiSprite* s = activeSprite();
    float spritePpu = s != nullptr ? s->pixelsPerUnit : 100;
    Canvas* c = canvas();
    float reference = c != nullptr ? c->referencePixelsPerUnit() : 100;
    float value = spritePpu * std::max(pixelsPerUnitMultiplier, 0.01f) / reference;
    return value > 0 ? value : 1;
}

void Image::SetNativeSize() {
    const UiSprite* s = activeSprite();
    if (s == nullptr) return;
    Vector2 size = s->size() / pixelsPerUnit();
    RectTransform& r = rectTransform();
    // The anchors are brought together first, so that the size delta is the size itself and not an
    // addition to a stretched span.
    r.SetAnchorMax(r.anchorMin());
    r.SetSizeDelta(size);
}

Image::Settings Image::Current() const {
    // The values follow the field order of Settings; swapping two neighbouring bools would still
    // compile. The sprite is compared by address, so a change inside the same sprite needs
    // SetVerticesDirty.
    return {activeSprite(), type,          preserveAspect, fillCenter,     fillMethod,
            fillOrigin,     fillClockwise, fillAmount,     pixelsPerUnit()};
}

bool Image::MeshOutdated() const {
    return !(Current() == built_);
}

Rect Image::DrawnRect() const {
    const RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    const UiSprite* s = activeSprite();
    // A nine-slice picture fills its rectangle by stretching its middle, so `preserveAspect` does
    // not apply to it. Without a border it does.
    bool sliced = type == ImageType::Sliced && s != nullptr && s->border.Any();
    if (preserveAspect && s != nullptr && !sliced) r = PreserveAspect(r, s->size(), rt.pivot());
    return r;
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    // Recorded before the early returns, so an empty fill also counts as built and is not rebuilt
    // for nothing.
    built_ = Current();
    const UiSprite* s = activeSprite();
    Rect r = DrawnRect();
    Rect uv = s != nullptr ? s->outerUv() : Rect{0, 0, 1, 1};
    bool bordered = s != nullptr && s->border.Any();
    float unitsPerPixel = 1 / pixelsPerUnit();
    switch (type) {
        case ImageType::Simple:
            mesh.AddQuad(r, uv, color);
            return;
        case ImageType::Sliced:
            if (!bordered) {
                mesh.AddQuad(r, uv, color);
                return;
            }
            AddSliced(mesh, MakeSliceGrid(r, *s, unitsPerPixel), color, fillCenter);
            return;
        case ImageType::Filled:
            break;
    }
    float amount = Mathf::Clamp01(fillAmount);
    if (amount < 0.001f) return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadialFill(mesh, r, uv, color, fillOrigin, fillClockwise, amount);
        return;
    }
    // The origin is where the fill starts and the direction is where it grows, so they are
    // opposites: Right grows Left. An origin from the other axis gets the default, such as Top on
    // a horizontal fill growing Right.
    FillDirection direction =
        fillMethod == FillMethod::Horizontal
            ? (fillOrigin == FillOrigin::Right ? FillDirection::Left : FillDirection::Right)
            : (fillOrigin == FillOrigin::Top ? FillDirection::Down : FillDirection::Up);
    if (bordered) {
        // Filled pictures draw their centre whatever `fillCenter` says.
        AddSlicedFill(mesh, MakeSliceGrid(r, *s, unitsPerPixel), color, direction, amount, true);
    } else {
        AddFilledQuad(mesh, r, uv, color, direction, amount);
    }
}

bool Image::Raycast(Vector2 local) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    const UiSprite* s = activeSprite();
    if (s == nullptr) return true;
    Rect r = DrawnRect();
    // The bands left free by `preserveAspect` are not hit. The size checks also protect the
    // divisions below.
    if (!r.Contains(local) || r.width <= 0 || r.height <= 0) return false;
    Vector2 picture = s->size();
    Vector2 at{local.x - r.x, local.y - r.y};
    Vector2 normalized{at.x / r.width, at.y / r.height};
    if (type == ImageType::Sliced && s->border.Any()) {
        // Borders map one to one, the middle stretches.
        float k = 1 / pixelsPerUnit();
        // Works in picture pixels. For a 64 pixel picture with borders of 16 shown 200 wide, 10
        // maps to 10/64, 190 maps to 54/64, and 100 maps to (16 + 84/168 * 32)/64 = 0.5.
        auto axis = [](float p, float size, float lo, float hi, float pictureSize) {
            if (p < lo) return p / pictureSize;
            if (size - p < hi) return (pictureSize - (size - p)) / pictureSize;
            float middle = std::max(size - lo - hi, 1e-5f);
            return (lo + (p - lo) / middle * (pictureSize - lo - hi)) / pictureSize;
        };
        normalized = {axis(at.x / k, r.width / k, s->border.left, s->border.right, picture.x),
                      axis(at.y / k, r.height / k, s->border.bottom, s->border.top, picture.y)};
    }
    return s->SampleAlpha(normalized) >= alphaHitTestMinimumThreshold;
}

LayoutSizes Image::GetLayoutSizes(int axis) {
    const UiSprite* s = activeSprite();
    if (s == nullptr) return {0, 0, -1};
    float ppu = pixelsPerUnit();
    Vector2 size = s->size();
    float natural = (axis == 0 ? size.x : size.y) / ppu;
    if (type == ImageType::Sliced || type == ImageType::Filled) {
        // A bordered picture can stretch its middle, so it prefers just room for its borders: 16 +
        // 16 pixels at 2 per unit ask for 16 units.
        float borders =
            axis == 0 ? s->border.left + s->border.right : s->border.bottom + s->border.top;
        return {0, s->border.Any() ? borders / ppu : natural, -1};
    }
    return {0, natural, -1};
}

}  // namespace engine
