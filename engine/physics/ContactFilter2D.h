/*
 * Tests a collider's layer and trigger flag against settings chosen by the caller.
 */
#pragma once

#include <cstdint>

#include "engine/core/Layers.h"

namespace engine {

/// Which colliders an overlap query counts.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    uint32_t layerMask = LayerMask::Everything;

    void SetLayerMask(uint32_t mask) {
        layerMask = mask;
        useLayerMask = true;
    }
    bool Accepts(int layer, bool isTrigger) const {
        if (isTrigger && !useTriggers) return false;
        // The mask is ignored until useLayerMask is set; a mask of 0b100 then passes layer 2 only.
        return !useLayerMask || ((layerMask >> layer) & 1u) != 0;
    }
};

}  // namespace engine
