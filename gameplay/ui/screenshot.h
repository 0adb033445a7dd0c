#pragma once

#include "engine/core/Component.h"

namespace gameplay {

/// A developer aid: the space key saves a capture at twice the screen resolution into the data
/// folder. Does nothing outside development builds.
class screenshot : public engine::Component {
public:
    bool TakeAShot = false;

protected:
    void Update() override;
};

}  // namespace gameplay
