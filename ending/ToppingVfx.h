#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ending {

/// On an item's template: the effect shown when the item is scored.
class ToppingVfx : public engine::Component {
public:
    ToppingVfx() { SkipFrameCallbacks(); }

    /// Template of the effect; unset shows nothing.
    engine::Ref<engine::GameObject> Vfx;
};

}  // namespace ending
