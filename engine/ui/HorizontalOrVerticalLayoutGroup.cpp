/*
 * Lays children out in a line, with one implementation for rows and columns. Comparing `vertical_`
 * with the axis tells whether children follow each other on that axis or lie side by side across
 * it. CalculateLayoutInput adds their sizes up in the first case and takes the largest in the
 * second. SetLayout then divides the real size using those totals, so an axis must be measured
 * before it is laid out. Both get each child's wishes from ChildSizes, which keeps measuring and
 * placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// its own size never stretches or shrinks. Forced expansion can still give it a larger slot to sit
// in.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        // The qualifier is needed because the group's own GetLayoutSizes(int) hides the free
        // function.
        s = engine::GetLayoutSizes(child.gameObject(), axis);
    } else {
        float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        s = {size, size, 0};
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    // False on the stacking axis: a column on axis 1 or a row on axis 0.
    bool alongOther = vertical_ != (axis == 1);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        // With padding 10, spacing 5 and children of 50 and 80, the cross axis needs 80 + 10 = 90
        // and the stacking axis 10 + 55 + 85 - 5 = 145.
        if (alongOther) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    Rect r = rectTransform().rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOther = vertical_ != (axis == 1);
    auto children = LayoutChildren();
    if (alongOther) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            LayoutSizes s = ChildSizes(*child, axis);
            // With 180 inside the padding and a child of minimum 50 and preferred 100, a flexible
            // child gets 180 and an inflexible one 100.
            float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    LayoutSizes totals = GetLayoutSizes(axis);
    float position = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        // With nobody to take the spare room, the whole block is aligned in it. Otherwise it is
        // shared by weight: 100 spare over flexible sizes 1 and 3 gives 25 and 75.
        if (totals.flexible == 0) {
            float contentSize =
                totals.preferred - (axis == 0 ? padding.horizontal() : padding.vertical());
            position = StartOffset(axis, contentSize);
        } else if (totals.flexible > 0) {
            flexibleMultiplier = surplus / totals.flexible;
        }
    }
    // Between the minimum and preferred sizes when there is not room for all the preferred.
    float minMaxLerp = 0;
    // Equal totals would divide by zero. A size of 150 between totals of 100 and 200 gives 0.5, so
    // each child sits halfway between its own two sizes; below the minimum total they stay at
    // their minimums and overflow.
    if (totals.min != totals.preferred) {
        minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
    }
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        float childSize =
            Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child still takes
        // up its whole share.
        position += childSize + spacing;
    }
}

}  // namespace engine
