#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace liquid {
class Hydrell_Spawner;
}

namespace gameplay {

/// Flickers a spawner's colour among `Colors` ten times a second, so poured lava glows unevenly.
class LavaColorPicker : public engine::Component {
public:
    std::vector<engine::Color> Colors;
    engine::Ref<liquid::Hydrell_Spawner> Spawner;

    static constexpr float kInterval = 0.1f;

protected:
    void Start() override;

private:
    engine::Routine Flicker();
};

}  // namespace gameplay
