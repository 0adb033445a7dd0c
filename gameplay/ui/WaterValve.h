#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
}  // namespace engine

namespace gameplay {

class TouchButton;

/// A valve button: pours while held, tinted with its liquid's colour.
class WaterValve : public engine::Component {
public:
    engine::Ref<gameplay::TouchButton> TouchButton;
    /// Tinted with the liquid's colour.
    engine::Ref<engine::Image> Color;
    engine::Ref<engine::Animator> ValveAnim;
    /// Tinted to match, a little more saturated.
    std::vector<engine::Ref<engine::ParticleSystem>> Watervfx;

    void Init(engine::Color colour);
    /// Runs the touch area's release handlers (stops the pour) and leaves its touch flag alone.
    void StopTouchingValveButton();

protected:
    void Start() override;
};

}  // namespace gameplay
