#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace liquid {
class Hydrell_Spawner;
}

namespace content::props {

/// The tap of a prop's own supply: pours while `key` is held and, once, for `introSeconds`
/// after `introDelay`, so a placed prop shows itself working.
class PourControl : public engine::Component {
public:
    engine::Ref<liquid::Hydrell_Spawner> spawner;
    engine::KeyCode key = engine::KeyCode::Space;
    float introDelay = 0.3f;
    float introSeconds = 2;

protected:
    void Update() override;

private:
    float age_ = 0;
    bool pouring_ = false;
};

}  // namespace content::props
