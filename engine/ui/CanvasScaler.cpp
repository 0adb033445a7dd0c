#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        // Asked for by every rectangle each frame: one line per scaler is enough.
        if (!warned_) {
            Log::Warning("CanvasScaler: reference resolution and screen must be positive; scale 1");
            warned_ = true;
        }
        return 1;
    }
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // In log space, so halfway between a screen twice and half the reference size is 1.
    float match = Mathf::Clamp01(matchWidthOrHeight);
    float log = std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match;
    return std::exp2(log);
}

}  // namespace engine
