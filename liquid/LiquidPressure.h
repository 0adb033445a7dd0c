#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace liquid {

/// Tuning of the pressure between the particles of one crowd, in units of the particle's
/// collider diameter and of the gravity acting on it, so any particle size behaves alike. Like a
/// liquid's, the pressure comes from weight: without gravity a crowd keeps its shape.
struct PressureSettings {
    /// Neighbours closer than this many diameters push on each other.
    float reach = 2.5f;
    /// Crowding (sum of (1 - r / reach)² over neighbours) above which particles push apart:
    /// below a packed crowd's (about 3 at this reach), so the pool is held a little apart and
    /// flows instead of locking into a stack of disks.
    float restDensity = 1.3f;
    /// Acceleration per unit of crowding above rest, in g.
    float stiffness = 12.0f;
    /// Share of the approach speed of two neighbours removed per step (the liquid's thickness).
    float viscosity = 0.1f;
    /// Drag of the pool per second, on top of the body's own: a sloshing pool comes to rest
    /// within a second or two. Scaled like the pressure, so a stream is not slowed.
    float poolDrag = 4.0f;
    /// Particles faster than `calmSpeed` feel less and less pressure, none above `fastSpeed`
    /// (diameters per second): a falling stream keeps its shape and only the pool levels.
    float calmSpeed = 3.0f;
    float fastSpeed = 6.0f;
    /// Largest change of velocity per step, in diameters per step: no particle is kicked through
    /// a wall.
    float maxKick = 0.15f;
    /// Vertical pull between neighbouring surface particles (those with no neighbour above
    /// them), in g per diameter of height between them: a particle left standing above the
    /// surface is pulled down and the ones beside it up. Equal and opposite, vertical only, so
    /// a flat film feels nothing and never beads.
    float surfaceLevelling = 32.0f;
    /// Sideways push on a surface particle down the slope of the surface around it, in g per
    /// unit of slope: an even slope has no bumps for the pull to level, yet must flow.
    float surfaceSlide = 3.0f;
    /// A neighbour closer than this many diameters and within 60° of straight up covers a
    /// particle: it is not at the surface.
    float coverReach = 2.0f;
};

/// A pressure relaxation for one crowd of equal particles, run once per physics step: a column
/// taller than its neighbour pushes its particles sideways, so a heap spreads and a tilted
/// surface flows back. Neighbours come from a hashed grid of reach-sized cells (linear in the
/// number of particles); buffers are kept between steps.
class LiquidPressure {
public:
    PressureSettings settings;

    /// Changes `velocities` (one per position) for a step of `dt` seconds; `diameter` in world
    /// units, `gravity` the acceleration's magnitude on these particles. Deterministic: the
    /// result depends only on the inputs and their order.
    void Relax(std::span<const engine::Vector2> positions, std::span<engine::Vector2> velocities,
               float diameter, float gravity, float dt);
    /// The same with gravity as a vector: its direction tells the surface's up.
    void Relax(std::span<const engine::Vector2> positions, std::span<engine::Vector2> velocities,
               float diameter, engine::Vector2 gravity, float dt);

private:
    struct Pair {
        uint32_t i;
        uint32_t j;
        /// From i towards j.
        engine::Vector2 dir;
        /// 1 - distance / reach.
        float w;
    };

    /// Every pair closer than `reach`, once, in a reproducible order.
    void FindPairs(std::span<const engine::Vector2> positions, float reach);

    /// Adds the surface's levelling to `kick_`; `up` is a unit vector.
    void LevelSurface(std::span<const engine::Vector2> positions, float diameter,
                      engine::Vector2 up, float gravity, float dt);

    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> cursor_;
    std::vector<uint32_t> sorted_;
    /// Positions in the order of `sorted_`, so a cell's particles lie side by side in memory.
    std::vector<engine::Vector2> sortedPositions_;
    std::vector<uint32_t> bucketOf_;
    std::vector<std::pair<int32_t, int32_t>> cells_;
    std::vector<Pair> pairs_;
    std::vector<float> density_;
    std::vector<float> calm_;
    std::vector<uint8_t> covered_;
    /// Per surface particle, sums for the least-squares slope of the surface around it.
    std::vector<float> slopeXY_;
    std::vector<float> slopeXX_;
    std::vector<engine::Vector2> kick_;
};

}  // namespace liquid
