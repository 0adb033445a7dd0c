/*
 * Draws, hit-tests and sizes a picture that shows only up to a fill amount along one direction.
 * Setters store a value and mark the vertices dirty; OnPopulateMesh then builds a plain quad for a
 * borderless picture or a sliced grid for one with borders. Raycast limits touches by fill and
 * picture alpha once a threshold is set. Separately, elements enabled with a textureless picture
 * join a per-runtime list, from which OnAtlasRegistered redraws and releases those whose texture
 * has arrived.
 */
#include "core/SlicedFilledImage.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Service.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace core {

namespace {

// Elements waiting for their picture's texture. Per runtime: it holds references to scene
// objects, which die with the runtime.
struct TracklessImages {
    std::vector<engine::Ref<SlicedFilledImage>> m_TrackedTexturelessImages;
};

bool Horizontal(engine::FillDirection d) {
    return d == engine::FillDirection::Right || d == engine::FillDirection::Left;
}

}  // namespace

void SlicedFilledImage::SetSprite(std::shared_ptr<const engine::UiSprite> value) {
    // Compares pointers, not content, so setting the same sprite object again causes no redraw.
    if (m_Sprite == value) return;
    m_Sprite = std::move(value);
    SetVerticesDirty();
}

void SlicedFilledImage::SetOverrideSprite(std::shared_ptr<const engine::UiSprite> value) {
    if (m_OverrideSprite == value) return;
    m_OverrideSprite = std::move(value);
    SetVerticesDirty();
}

const engine::UiSprite* SlicedFilledImage::activeSprite() const {
    return m_OverrideSprite != nullptr ? m_OverrideSprite.get() : m_Sprite.get();
}

void SlicedFilledImage::SetFillDirection(FillDirection value) {
    if (m_FillDirection == value) return;
    m_FillDirection = value;
    SetVerticesDirty();
}

void SlicedFilledImage::SetFillAmount(float value) {
    // Clamped before the comparison, so setting 1.2 on a full bar counts as unchanged.
    value = engine::Mathf::Clamp01(value);
    if (m_FillAmount == value) return;
    m_FillAmount = value;
    SetVerticesDirty();
}

void SlicedFilledImage::SetFillCenter(bool value) {
    if (m_FillCenter == value) return;
    m_FillCenter = value;
    SetVerticesDirty();
}

void SlicedFilledImage::SetPixelsPerUnitMultiplier(float value) {
    m_PixelsPerUnitMultiplier = std::max(0.01f, value);
    SetVerticesDirty();
}

float SlicedFilledImage::pixelsPerUnit() const {
    const engine::UiSprite* s = activeSprite();
    float spritePixelsPerUnit = s != nullptr ? s->pixelsPerUnit : 100;
    engine::Canvas* c = canvas();
    float reference = c != nullptr ? c->referencePixelsPerUnit() : 100;
    // A higher value draws borders smaller: a sprite at 200 with multiplier 1 and a canvas
    // reference of 100 gives 2, so a 20-pixel border takes 10 units.
    float value = spritePixelsPerUnit * m_PixelsPerUnitMultiplier / reference;
    // A picture authored with no pixels per unit would divide by zero below.
    return value > 0 ? value : 1;
}

bool SlicedFilledImage::hasBorder() const {
    const engine::UiSprite* s = activeSprite();
    return s != nullptr && s->border.Any();
}

std::shared_ptr<engine::Texture> SlicedFilledImage::mainTexture() const {
    const engine::UiSprite* s = activeSprite();
    return s != nullptr ? s->texture : nullptr;
}

void SlicedFilledImage::OnPopulateMesh(engine::UiMesh& mesh) {
    if (m_FillAmount < 0.001f) return;
    engine::Rect r = rectTransform().rect();
    const engine::UiSprite* s = activeSprite();
    engine::UiSprite plain;
    if (s == nullptr) s = &plain;
    if (!hasBorder()) {
        engine::Vector2 size = s->size();
        float w = std::nearbyint(size.x), h = std::nearbyint(size.y);
        // The sizes are divisors in the padding ratios below, so a zero size is raised to one.
        if (w <= 0) w = 1;
        if (h <= 0) h = 1;
        const engine::SpriteBorder& p = s->padding;
        // Padding scales with the rectangle: 10 pixels on the left of a 100-pixel picture, drawn
        // 200 units wide, move the quad's left edge in by 20 units.
        engine::Rect quad = engine::Rect::MinMax(
            r.x + r.width * p.left / w, r.y + r.height * p.bottom / h,
            r.x + r.width * (w - p.right) / w, r.y + r.height * (h - p.top) / h);
        engine::AddFilledQuad(mesh, quad, s->outerUv(), color, m_FillDirection, m_FillAmount);
        return;
    }
    engine::SliceGrid grid = engine::MakeSliceGrid(r, *s, 1 / pixelsPerUnit());
    engine::AddSlicedFill(mesh, grid, color, m_FillDirection, m_FillAmount, m_FillCenter);
}

bool SlicedFilledImage::Raycast(engine::Vector2 local) const {
    // This returns before the fill is looked at, so with the test off the unfilled part takes
    // touches too.
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    const engine::UiSprite* s = activeSprite();
    if (s == nullptr) return true;
    engine::Rect r = rectTransform().rect();
    // A flat rectangle would divide by zero in the normalization below.
    if (r.width <= 0 || r.height <= 0 || !std::isfinite(local.x) || !std::isfinite(local.y)) {
        return false;
    }
    engine::Vector2 at{local.x - r.x, local.y - r.y};
    engine::Vector2 normalized{at.x / r.width, at.y / r.height};
    if (hasBorder()) {
        // Border zones map one to one, the middle stretches.
        float k = 1 / pixelsPerUnit();
        engine::Vector2 picture = s->size();
        // Turns a position in picture pixels into a 0..1 picture coordinate. With borders of 10, a
        // picture of 40 and a drawn size of 100, position 5 gives 5/40, 95 gives 35/40, and 50
        // gives (10 + 40/80 * 20)/40 = 0.5. The small floor on the middle avoids a zero divisor
        // when the borders use up the whole size.
        auto axis = [](float p, float size, float lo, float hi, float pictureSize) {
            if (p < lo) return p / pictureSize;
            if (size - p < hi) return (pictureSize - (size - p)) / pictureSize;
            float middle = std::max(size - lo - hi, 1e-5f);
            return (lo + (p - lo) / middle * (pictureSize - lo - hi)) / pictureSize;
        };
        normalized = {axis(at.x / k, r.width / k, s->border.left, s->border.right, picture.x),
                      axis(at.y / k, r.height / k, s->border.bottom, s->border.top, picture.y)};
    }
    float along = Horizontal(m_FillDirection) ? normalized.x : normalized.y;
    // Right and Up fill from 0, Left and Down from 1: at a fill of 0.3 the first pair accepts
    // coordinates up to 0.3, the second from 0.7 on.
    switch (m_FillDirection) {
        case FillDirection::Right:
        case FillDirection::Up:
            if (along > m_FillAmount) return false;
            break;
        case FillDirection::Left:
        case FillDirection::Down:
            if (along < 1 - m_FillAmount) return false;
            break;
    }
    return s->SampleAlpha(normalized) >= alphaHitTestMinimumThreshold;
}

engine::LayoutSizes SlicedFilledImage::GetLayoutSizes(int axis) {
    const engine::UiSprite* s = activeSprite();
    if (s == nullptr) return {0, 0, -1};
    // A sliced picture's minimum size is its borders.
    float minimum = axis == 0 ? s->border.left + s->border.right : s->border.bottom + s->border.top;
    return {0, minimum / pixelsPerUnit(), -1};
}

void SlicedFilledImage::OnEnable() {
    Graphic::OnEnable();
    const engine::UiSprite* s = activeSprite();
    // An element with no picture at all has no texture to wait for and is not listed.
    if (s != nullptr && s->texture == nullptr) Track();
}

void SlicedFilledImage::OnDisable() {
    UnTrack();
    Graphic::OnDisable();
}

void SlicedFilledImage::Track() {
    // The flag mirrors membership in the list, so an element is not entered twice.
    if (m_Tracked) return;
    engine::Service<TracklessImages>().m_TrackedTexturelessImages.emplace_back(this);
    m_Tracked = true;
}

void SlicedFilledImage::UnTrack() {
    if (!m_Tracked) return;
    m_Tracked = false;
    // Looks the list up without creating it, so disabling an element after the list is gone does
    // not bring it back.
    auto* images = engine::FindService<TracklessImages>();
    if (images == nullptr) return;
    auto& list = images->m_TrackedTexturelessImages;
    // Also sweeps out entries whose element no longer exists.
    std::erase_if(list, [this](const auto& ref) { return !ref || ref.Get() == this; });
}

void SlicedFilledImage::OnAtlasRegistered(const std::shared_ptr<engine::Texture>& atlas) {
    auto* images = engine::FindService<TracklessImages>();
    if (images == nullptr) return;
    auto& list = images->m_TrackedTexturelessImages;
    // From the end, so removing the current element leaves the rest of the walk intact.
    for (size_t i = list.size(); i-- > 0;) {
        SlicedFilledImage* image = list[i].Get();
        if (image == nullptr) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const engine::UiSprite* s = image->activeSprite();
        // An element whose picture was cleared while it waited is released too; one still lacking
        // its texture stays for the next notification.
        bool served =
            s == nullptr || s->texture != nullptr || (atlas != nullptr && s->texture == atlas);
        if (!served) continue;
        image->SetVerticesDirty();
        // Flag and entry must go together: with the flag left set, Track() would refuse the
        // element later.
        image->m_Tracked = false;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

size_t SlicedFilledImage::TrackedCount() {
    auto* images = engine::FindService<TracklessImages>();
    // Counts stored entries, so one whose element is gone still counts until a sweep removes it.
    return images != nullptr ? images->m_TrackedTexturelessImages.size() : 0;
}

}  // namespace core
