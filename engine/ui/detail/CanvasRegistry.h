#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine::detail {

/// The enabled canvases of one runtime, in the order they were enabled, so the interface never
/// walks the whole scene to find them.
struct CanvasRegistry {
    std::vector<Ref<Canvas>> canvases;

    void Add(Canvas& canvas) {
        Remove(canvas);
        canvases.emplace_back(canvas);
    }
    void Remove(Canvas& canvas) {
        std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
    }
    /// Root canvases by sorting order, ties in the order they were enabled.
    std::vector<Canvas*> Roots() const {
        std::vector<Canvas*> roots;
        for (const auto& ref : canvases) {
            Canvas* c = ref.Get();
            if (c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
        }
        std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        return roots;
    }
};

}  // namespace engine::detail
