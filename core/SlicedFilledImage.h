#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiSprite.h"

namespace core {

/// A nine-sliced picture filled along one direction: the progress bar of the loaders. The border
/// cells keep their size, so the bar keeps its rounded ends while it fills.
class SlicedFilledImage : public engine::Graphic, public engine::ILayoutElement {
public:
    using FillDirection = engine::FillDirection;

    /// Minimum picture alpha where a touch hits; 0 or less accepts the whole rectangle.
    float alphaHitTestMinimumThreshold = 0;

    const std::shared_ptr<const engine::UiSprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const engine::UiSprite> value);
    const std::shared_ptr<const engine::UiSprite>& overrideSprite() const {
        return m_OverrideSprite;
    }
    void SetOverrideSprite(std::shared_ptr<const engine::UiSprite> value);
    /// The override when set, else the sprite.
    const engine::UiSprite* activeSprite() const;

    FillDirection fillDirection() const { return m_FillDirection; }
    void SetFillDirection(FillDirection value);
    float fillAmount() const { return m_FillAmount; }
    /// Clamped to 0..1; redraws only when the stored value changes.
    void SetFillAmount(float value);
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool value);
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    /// Raised to 0.01 when lower.
    void SetPixelsPerUnitMultiplier(float value);

    /// Picture pixels per rectangle unit.
    float pixelsPerUnit() const;
    bool hasBorder() const;

    std::shared_ptr<engine::Texture> mainTexture() const override;
    bool Raycast(engine::Vector2 local) const override;
    engine::LayoutSizes GetLayoutSizes(int axis) override;

    /// Whether the element waits for its picture's texture.
    bool isTracked() const { return m_Tracked; }
    /// The notification that a picture atlas was registered: every waiting element whose picture
    /// it serves is redrawn and stops waiting.
    static void OnAtlasRegistered(const std::shared_ptr<engine::Texture>& atlas);
    static size_t TrackedCount();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(engine::UiMesh& mesh) override;

private:
    void Track();
    void UnTrack();

    std::shared_ptr<const engine::UiSprite> m_Sprite;
    std::shared_ptr<const engine::UiSprite> m_OverrideSprite;
    FillDirection m_FillDirection = FillDirection::Right;
    float m_FillAmount = 1;
    bool m_FillCenter = true;
    float m_PixelsPerUnitMultiplier = 1;
    bool m_Tracked = false;
};

}  // namespace core
