/*
 * Lays out a tree of rectangles by flattening it once into a parent-first list and walking that
 * list in both directions for each axis. Groups measure from the leaves up, then fitters and
 * groups assign rectangles from the root down. Transforms are written only at the end, when both
 * axes are settled.
 */
#include "engine/ui/detail/LayoutPass.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/CanvasRegistry.h"
#include "engine/ui/detail/UiComponents.h"

namespace engine::detail {

namespace {

// An object's rectangle with its first enabled layout group and fitter, either of which may be
// null.
struct Node {
    RectTransform* rect = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// One look at each object's components per pass: the axes then walk this list.
void Gather(GameObject& object, std::vector<Node>& nodes) {
    Node node;
    const UiComponents& found = ComponentsOf(object);
    node.rect = found.rect;
    for (LayoutGroup* g : found.layoutGroups) {
        if (g->enabled()) {
            node.group = g;
            break;
        }
    }
    for (ContentSizeFitter* f : found.fitters) {
        if (f->enabled()) {
            node.fitter = f;
            break;
        }
    }
    // An object without a rectangle is left out, yet its children are still visited. Every listed
    // node therefore has a rectangle.
    if (node.rect != nullptr) nodes.push_back(node);
    for (const auto& child : object.children()) {
        if (child->activeSelf()) Gather(*child, nodes);
    }
}

// One buffer per thread, reused to save allocations. A layout must not start inside another on the
// same thread, as it would clear the list being walked.
std::vector<Node>& Scratch() {
    static thread_local std::vector<Node> nodes;
    return nodes;
}

}  // namespace

void UpdateLayout(RectTransform& root) {
    UiPass pass;
    std::vector<Node>& nodes = Scratch();
    nodes.clear();
    Gather(root.gameObject(), nodes);
    // Axis 0 is finished in both directions before axis 1 starts, so measuring the second can rely
    // on sizes set for the first.
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes flow from the leaves up (reverse pre-order visits children first)...
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (it->group != nullptr) it->group->CalculateLayoutInput(axis);
        }
        // ...and rectangles are set from the root down.
        for (const Node& node : nodes) {
            // The fitter goes first, so the group beside it arranges its children in the fitted
            // rectangle.
            if (node.fitter != nullptr) node.fitter->SetLayout(axis);
            if (node.group != nullptr) node.group->SetLayout(axis);
        }
    }
    for (const Node& node : nodes) node.rect->ApplyToTransform();
}

void UpdateCanvases() {
    auto* registry = FindService<CanvasRegistry>();
    if (registry == nullptr) return;
    UiPass pass;
    for (Canvas* canvas : registry->Roots()) {
        // The root must have its size before anything below is laid out against it.
        canvas->FitToScreen();
        UpdateLayout(canvas->rectTransform());
    }
}

}  // namespace engine::detail
