#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace gameplay {

/// Swings its object about z between 110 and 137 degrees, `amount` degrees a frame.
class Rotation : public engine::Component {
public:
    float amount = 1;

    static constexpr float kUpper = 137;
    static constexpr float kLower = 110;

protected:
    void Start() override;

private:
    engine::Routine Swing();
};

}  // namespace gameplay
