#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"
#include "engine/ui/detail/UiComponents.h"

namespace engine {

class Canvas;

/// The rectangle of an interface element, placed relative to its parent's rectangle: anchors are
/// fractions of the parent's rectangle, the pivot a fraction of this one. The object's Transform
/// carries the result (its local position is the pivot's place in the parent), so rotation,
/// scale and world positions work as for any scene object. Parents without a rectangle count as
/// a rectangle of zero size at their origin.
class RectTransform final : public Component {
public:
    RectTransform() { SkipFrameCallbacks(); }

    /// A new object under `parent` with a rectangle; anchors and pivot at the centre.
    static RectTransform& Create(std::string name, GameObject& parent);
    static RectTransform& Create(std::string name, RectTransform& parent) {
        return Create(std::move(name), parent.gameObject());
    }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    /// The size beyond what the anchors span.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    /// The lower-left corner relative to the lower-left anchor, and the upper-right corner
    /// relative to the upper-right anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// Shorthands: anchors and pivot at once, then a fixed size or stretched with margins.
    void Place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
    void Stretch(const RectOffset& margins = {});

    /// In this object's own space: the pivot is the origin.
    Rect rect() const;
    /// Keeps the anchors: axis 0 is x, 1 is y.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    RectTransform* parentRect() const;
    /// The canvas this element draws on (nearest in the parents, itself included), or null.
    Canvas* canvas() const;

    /// Writes the pivot's place into the Transform; the interface does it every frame for all.
    void ApplyToTransform();

private:
    friend class Canvas;
    friend const detail::UiComponents& detail::ComponentsOf(const GameObject& object);
    void Changed();
    /// Any rectangle's setting changed: sizes remembered in the current pass are stale.
    static void Revise();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    /// Set on a root canvas's rectangle, whose size follows the screen.
    Ref<Canvas> drivenBy_;
    // The parent's rectangle, looked up again when the parent changes.
    mutable const GameObject* parentSeen_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    // This object's interface components, checked against its component list on each use.
    mutable detail::UiComponentsEntry componentsSeen_;
    // rect() as computed in an interface pass, while no rectangle has changed since.
    mutable Rect rectSeen_;
    mutable uint64_t rectPass_ = 0;
    mutable uint64_t rectRevision_ = 0;
};

}  // namespace engine
