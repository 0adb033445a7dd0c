#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace gameplay {

/// A conveyor: slides its plates left and, past the left end, back to the right end with their
/// "trigger" child armed again.
class Mover : public engine::Component {
public:
    /// Objects with 2D bodies.
    std::vector<engine::Ref<engine::GameObject>> Plates;
    engine::Vector2 vel;
    engine::Vector2 pos;
    float speed_Amount = 1.8f;

    static constexpr float kLeftEnd = -10;
    static constexpr float kRightEnd = 11;
    static constexpr const char* kTriggerChild = "trigger";

protected:
    void FixedUpdate() override;
};

}  // namespace gameplay
