#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}
namespace liquid {
class Hydrell_Spawner;
}

namespace gameplay {

/// A tipping bucket: once started it tips over to 140 degrees, pauses there, and swings back to
/// rest at 0.
class SimpleRotation : public engine::Component {
public:
    engine::Ref<liquid::Hydrell_Spawner> hydrell;
    /// Its own body.
    engine::Ref<engine::Rigidbody2D> rb;
    float angle = 0;
    /// Direction of the swing: 1 tipping, -1 returning.
    float wise = 1;
    /// Physics steps of the pause at the top (and before the first move).
    int deadFrames = 10;
    int deadFramesCount = 0;
    bool canRotate = false;

    static constexpr float kStep = 0.8f;
    static constexpr float kTop = 140;

    void StartRotation();

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace gameplay
