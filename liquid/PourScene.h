#pragma once

#include "engine/math/Vector2.h"

namespace liquid {

class Hydrell_Spawner;

/// A static open container of three boxes (floor and two walls), inner size in world units, with
/// its floor's top at y = 0 and centred on x = 0. For demos and measurements.
void BuildContainer(engine::Vector2 innerSize, float wallThickness);

/// A pouring spawner over the container: the default particle, unlimited life, one particle per
/// delay, no loop.
Hydrell_Spawner& BuildPourSpawner(int dropCount, engine::Vector2 at, float delay, float speed);

}  // namespace liquid
