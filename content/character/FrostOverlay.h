#pragma once

#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace content::character {

struct FrostOverlay {
    /// The overlay's own canvas, over the whole screen; hiding it hides the frost.
    engine::Ref<engine::GameObject> canvas;
    /// Inactive and clear until the freeze fades it in.
    engine::Ref<engine::CanvasGroup> group;
};

FrostOverlay BuildFrostOverlay(engine::GameObject& parent, int sortingOrder);

}  // namespace content::character
