#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace liquid {
class Hydrell_Spawner;
}

namespace gameplay {

/// A paint pourer: pours while the primary pointer button is held and picks a new colour from
/// `_colors` each time it is released.
class DecoratorManager : public engine::Component {
public:
    engine::Ref<liquid::Hydrell_Spawner> Spawner;
    std::vector<engine::Color> _colors;

protected:
    void Update() override;
};

}  // namespace gameplay
