#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

/// Places the active children of its object (those without `ignoreLayout`). The interface
/// runs layouts every frame, width first: sizes are gathered from the leaves up, then set from
/// the root down, then the same for heights, so wrapped text knows its width before its height
/// is asked.
class LayoutGroup : public Component, public ILayoutElement {
public:
    LayoutGroup() { SkipFrameCallbacks(); }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Totals over the children along `axis`, padding included.
    virtual void CalculateLayoutInput(int axis) = 0;
    /// Sets the children's rectangles along `axis` from this one's.
    virtual void SetLayout(int axis) = 0;

    LayoutSizes GetLayoutSizes(int axis) override { return totals_[static_cast<size_t>(axis)]; }

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform& rectTransform() const;
    void SetTotals(int axis, float min, float preferred, float flexible) {
        totals_[static_cast<size_t>(axis)] = {min, preferred, flexible};
    }
    /// Where content of `required` size (without padding) starts, from the left or top edge.
    float StartOffset(int axis, float required) const;
    float AlignmentOnAxis(int axis) const;
    /// Anchors the child to the top-left corner and sets its place (from the left or top edge)
    /// and size on one axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);

private:
    std::array<LayoutSizes, 2> totals_{};
};

/// The combined sizes of everything on `object` that reports one; a LayoutGroup's totals must
/// have been calculated first.
LayoutSizes GetLayoutSizes(GameObject& object, int axis);

}  // namespace engine
