#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of everything the interface draws. A graphic builds its mesh in its rectangle's space
/// and keeps it until its rectangle, colour or settings change. Controls tint it through the
/// cross-fades, which multiply `color` without touching it.
class Graphic : public Component {
public:
    Graphic() { SkipFrameCallbacks(); }
    Graphic(const Graphic& other);
    ~Graphic() override;

    Color color = Color::white();
    /// Whether the pointer can hit it. Invisible graphics (alpha 0) still can: they make touch
    /// areas.
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    /// The nearest canvas above, or null.
    Canvas* canvas() const;

    /// What the mesh samples; null means plain white.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    /// The mesh for the current rectangle and colour, rebuilt when needed.
    const UiMesh& mesh();
    /// Asks for a rebuild before the next draw (after a setting changed).
    void SetVerticesDirty() { dirty_ = true; }

    /// Drawn with its origin on a whole screen pixel when the canvas allows (text).
    virtual bool snapsToPixels() const { return false; }

    /// A finer hit test after the rectangle test passed: `local` is in the rectangle's space.
    virtual bool Raycast(Vector2 local) const;

    /// Fades the tint towards `target` over `duration` seconds (real time unless told).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    /// Fades the tint's alpha only.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    /// The tint now.
    Color tint() const;

protected:
    /// Fills `mesh` (cleared) in the rectangle's space, with `color` baked into the vertices.
    virtual void OnPopulateMesh(UiMesh& mesh) = 0;
    /// For graphics that depend on more than the rectangle and colour (text on the canvas
    /// scale).
    virtual bool MeshOutdated() const { return false; }

private:
    struct Fade {
        Color from = Color::white();
        Color to = Color::white();
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    };
    void StartFade(Color target, float duration, bool unscaled);

    UiMesh mesh_;
    // The nearest canvas, as found in the current interface pass.
    mutable Canvas* canvasSeen_ = nullptr;
    mutable uint64_t canvasPass_ = 0;
    Rect meshRect_;
    Color meshColor_;
    bool dirty_ = true;
    Fade fade_;
};

}  // namespace engine
