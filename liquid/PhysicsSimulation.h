#pragma once

#include "engine/core/Component.h"

namespace liquid {

/// Marks a scene whose liquid simulates physics; carries no behaviour.
class PhysicsSimulation : public engine::Component {};

}  // namespace liquid
