/*
 * Holds what the layout groups share: choosing the children, aligning content, placing a child,
 * and combining the sizes an object's components report. Groups place children one axis at a time,
 * measuring from the left or top edge. The free GetLayoutSizes is the common question asked about
 * an object, by groups for their children and by ContentSizeFitter for its own object.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiComponents.h"

namespace engine {

// The order is that of the object's children, which decides their places in the layout. Inactive
// children and those without a RectTransform are left out. `ignoreLayout` counts just while its
// LayoutElement is enabled. The pointers are borrowed and the list is built anew on each call.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        const detail::UiComponents& found = detail::ComponentsOf(*child);
        RectTransform* rect = found.rect;
        if (rect == nullptr) continue;
        LayoutElement* element = found.element;
        if (element != nullptr && element->enabled() && element->ignoreLayout) continue;
        out.push_back(rect);
    }
    return out;
}

RectTransform& LayoutGroup::rectTransform() const {
    return *detail::ComponentsOf(gameObject()).rect;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// In a width of 300 with padding 10 left and 20 right, content of 150 leaves 120; an alignment of
// 0.5 starts it at 10 + 60 = 70. When content is too large the surplus is negative, and any
// alignment above 0 moves the start back before the padding.
float LayoutGroup::StartOffset(int axis, float required) const {
    float withPadding = required + (axis == 0 ? padding.horizontal() : padding.vertical());
    Rect r = rectTransform().rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Both anchors sit at the upper-left corner, so the size delta is the child's size and
    // positions count from that corner.
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 sizeDelta = child.sizeDelta();
    Vector2 anchored = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    if (axis == 0) {
        sizeDelta.x = size;
        anchored.x = position + size * pivot.x;
    } else {
        sizeDelta.y = size;
        // The y axis points up while `position` counts down from the top: position 20, size 50 and
        // pivot 0.5 give -20 - 25 = -45. The other axis keeps its values, so the two passes do not
        // disturb each other.
        anchored.y = -position - size * (1 - pivot.y);
    }
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, axis == 0 ? child.sizeDelta().x : child.sizeDelta().y);
}

LayoutSizes GetLayoutSizes(GameObject& object, int axis) {
    LayoutSizes out{0, 0, 0};
    // Each of the three values has its own best priority, so they can come from different
    // components. A LayoutElement of priority 1 with just a preferred width of 200 overrides a
    // picture's 120, while the picture still supplies the minimum.
    int best[3] = {-1000000, -1000000, -1000000};
    float* fields[3] = {&out.min, &out.preferred, &out.flexible};
    for (const auto& [element, c] : detail::ComponentsOf(object).layoutElements) {
        if (!c->enabled()) continue;
        // A group reports its content only when it lays out this object's children.
        LayoutSizes sizes = element->GetLayoutSizes(axis);
        int priority = element->layoutPriority();
        const float values[3] = {sizes.min, sizes.preferred, sizes.flexible};
        for (int k = 0; k < 3; ++k) {
            // A negative value is no opinion and leaves lower priorities in force.
            if (values[k] < 0) continue;
            if (priority > best[k]) {
                best[k] = priority;
                *fields[k] = values[k];
            } else if (priority == best[k]) {
                *fields[k] = std::max(*fields[k], values[k]);
            }
        }
    }
    // The values were chosen separately, so a hand-set minimum of 300 may meet a preferred size of
    // 120, which is raised to 300 here.
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

// Resizes the object to what its own components ask for, so those must be measured on this axis
// first. An unconstrained axis keeps its size.
void ContentSizeFitter::SetLayout(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    LayoutSizes sizes = GetLayoutSizes(gameObject(), axis);
    rect->SetSizeWithCurrentAnchors(axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace engine
