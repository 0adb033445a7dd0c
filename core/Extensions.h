#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace core {

/// Helpers on scene objects.
class Extensions {
public:
    /// Destroys every direct child at the end of the frame.
    static void RemoveAllChilds(engine::Transform& transform);
    /// Destroys every direct child at once.
    static void RemoveAllChildsEditor(engine::Transform& transform);
    /// Detaches to the top level of the active scene (out of the persistent one).
    static void SetEmptyParent(engine::Transform& transform);
    /// Sets the layer of `obj` and every descendant, each parent before its children.
    static void SetLayerRecursively(engine::GameObject& obj, int layer);
    /// The index of the highest set bit of a positive mask; 31 for zero or a negative mask.
    static int ToLayer(int32_t bitmask);
};

}  // namespace core
