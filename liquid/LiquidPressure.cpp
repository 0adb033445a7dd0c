/*
 * Changes particle velocities for one physics step from how crowded each particle is; positions
 * are only read. The vector form of Relax first lists the close pairs through a grid, then sums
 * crowding per particle, then turns each pair's crowding and closing speed into opposite kicks.
 * The kicks gather in a separate buffer, so each pair sees the velocities from the start of the
 * step. Surface levelling adds to the same buffer before the total is capped, applied and followed
 * by drag.
 */
#include "liquid/LiquidPressure.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace liquid {

using engine::Vector2;

namespace {

struct CellXY {
    int32_t x;
    int32_t y;
};

// Floor, not truncation, keeps cells equal in width across zero: -0.1 with cell 1 gives -1, while
// a cast alone would give 0.
int32_t CellIndex(float v, float cell) {
    // Clamped: a particle flung far away must not overflow the cell's integer.
    return static_cast<int32_t>(std::clamp(std::floor(v / cell), -1e9f, 1e9f));
}

CellXY CellOf(Vector2 p, float cell) {
    return {CellIndex(p.x, cell), CellIndex(p.y, cell)};
}

// Unsigned arithmetic lets negative cells and large products wrap, where signed overflow would be
// undefined.
uint32_t Hash(CellXY c) {
    return static_cast<uint32_t>(c.x) * 73856093u ^ static_cast<uint32_t>(c.y) * 19349663u;
}

}  // namespace

void LiquidPressure::FindPairs(std::span<const Vector2> positions, float reach) {
    const size_t n = positions.size();
    cells_.resize(n);
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < n; ++i) {
        const CellXY c = CellOf(positions[i], reach);
        cells_[i] = {c.x, c.y};
        minX = i == 0 ? c.x : std::min(minX, c.x);
        minY = i == 0 ? c.y : std::min(minY, c.y);
        maxX = i == 0 ? c.x : std::max(maxX, c.x);
        maxY = i == 0 ? c.y : std::max(maxY, c.y);
    }
    // A pool's cells form a small rectangle: one bucket per cell, no hashing and no collisions.
    // A particle flung far away would make that rectangle huge; then cells share hashed buckets.
    const int64_t width = int64_t{maxX} - minX + 1;
    const int64_t height = int64_t{maxY} - minY + 1;
    // With 100 particles the direct grid is used up to 464 cells; beyond that there are 256 hashed
    // buckets, a power of two so that the mask can replace a modulo.
    const bool dense = width * height <= static_cast<int64_t>(4 * n + 64);
    const uint32_t buckets =
        dense ? static_cast<uint32_t>(width * height)
              : std::bit_ceil(static_cast<uint32_t>(std::max<size_t>(16, 2 * n)));
    const uint32_t mask = dense ? 0 : buckets - 1;
    auto bucket = [&](int32_t x, int32_t y) -> int64_t {
        if (!dense) return Hash({x, y}) & mask;
        // Neighbour cells outside the rectangle hold no particles; without this check their index
        // would land in another row or outside the table.
        if (x < minX || x > maxX || y < minY || y > maxY) return -1;
        return (int64_t{y} - minY) * width + (int64_t{x} - minX);
    };

    bucketStart_.assign(buckets + 1, 0);
    bucketOf_.resize(n);
    sorted_.resize(n);
    sortedPositions_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        bucketOf_[i] = static_cast<uint32_t>(bucket(cells_[i].first, cells_[i].second));
        ++bucketStart_[bucketOf_[i] + 1];
    }
    // Counts were stored one place up, so the running sum leaves each bucket's start at b and its
    // end at b + 1: counts 2, 0, 3 become 0, 2, 2, 5.
    for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    // Counting sort keeps the particles' order inside a bucket, so the sums are reproducible.
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t k = cursor_[bucketOf_[i]]++;
        sorted_[k] = static_cast<uint32_t>(i);
        sortedPositions_[k] = positions[i];
    }

    pairs_.clear();
    const float reach2 = reach * reach;
    for (uint32_t i = 0; i < n; ++i) {
        const Vector2 p = positions[i];
        const auto [hx, hy] = cells_[i];
        for (int32_t y = hy - 1; y <= hy + 1; ++y) {
            for (int32_t x = hx - 1; x <= hx + 1; ++x) {
                const int64_t b = bucket(x, y);
                if (b < 0) continue;
                const uint32_t* first = sorted_.data() + bucketStart_[static_cast<size_t>(b)];
                const uint32_t* last = sorted_.data() + bucketStart_[static_cast<size_t>(b) + 1];
                // A bucket lists its particles in order: the pairs with smaller indices were
                // found from those, so the search starts after i.
                for (const uint32_t* at = std::upper_bound(first, last, i); at != last; ++at) {
                    const uint32_t j = *at;
                    // Another cell sharing a hashed bucket: its pairs are found from there.
                    if (!dense && (cells_[j].first != x || cells_[j].second != y)) continue;
                    const Vector2 d =
                        sortedPositions_[static_cast<size_t>(at - sorted_.data())] - p;
                    const float r2 = d.SqrMagnitude();
                    // Coincident particles have no direction to push along, and dividing by their
                    // distance would spoil the velocities, so they are left out.
                    if (r2 >= reach2 || r2 < 1e-12f) continue;
                    const float r = std::sqrt(r2);
                    pairs_.push_back({i, j, d / r, 1 - r / reach});
                }
            }
        }
    }
}

void LiquidPressure::Relax(std::span<const Vector2> positions, std::span<Vector2> velocities,
                           float diameter, float gravity, float dt) {
    Relax(positions, velocities, diameter, Vector2{0, -gravity}, dt);
}

void LiquidPressure::Relax(std::span<const Vector2> positions, std::span<Vector2> velocities,
                           float diameter, Vector2 gravityVector, float dt) {
    const float gravity = gravityVector.Magnitude();
    const size_t n = std::min(positions.size(), velocities.size());
    // The negated tests also reject NaN. A zero dt would otherwise divide by zero in the kick
    // limit.
    if (n < 2 || !(diameter > 0) || !(dt > 0)) return;
    positions = positions.first(n);
    const float reach = settings.reach * diameter;
    FindPairs(positions, reach);

    density_.assign(n, 0);
    calm_.resize(n);
    kick_.assign(n, Vector2{});
    const float calm = settings.calmSpeed * diameter;
    // The small gap keeps the division below valid when both speeds are set equal. With limits 3
    // and 6, a speed of 4.5 gives a calm of 0.5.
    const float fast = std::max(settings.fastSpeed * diameter, calm + 1e-3f);
    for (size_t i = 0; i < n; ++i) {
        const float speed = velocities[i].Magnitude();
        calm_[i] = std::clamp((fast - speed) / (fast - calm), 0.0f, 1.0f);
    }

    // Both sums must be complete before the next loop, which reads the density of either end.
    for (const Pair& pair : pairs_) {
        density_[pair.i] += pair.w * pair.w;
        density_[pair.j] += pair.w * pair.w;
    }

    const float k = settings.stiffness * std::abs(gravity);
    for (const Pair& pair : pairs_) {
        // The faster particle decides, so a falling drop neither pushes the pool nor is pushed by
        // it.
        const float share = std::min(calm_[pair.i], calm_[pair.j]);
        if (share <= 0) continue;
        // Never pulls: a sparse surface holds together by gravity alone, like the disks did.
        const float pressure = std::max(
            0.0f, 0.5f * k * (density_[pair.i] + density_[pair.j] - 2 * settings.restDensity));
        float push = dt * pressure * pair.w;
        // Positive while the two close in; separating pairs get no viscosity, so it never holds
        // them together.
        const float approach = Vector2::Dot(velocities[pair.i] - velocities[pair.j], pair.dir);
        if (approach > 0) push += settings.viscosity * pair.w * approach;
        // Each side takes half, so at full share the pair's relative speed changes by the whole
        // push.
        const Vector2 kick = pair.dir * (0.5f * share * push);
        kick_[pair.i] -= kick;
        kick_[pair.j] += kick;
    }

    // Needs this step's pairs and calm values. The gravity test also protects the division that
    // makes the up vector.
    if ((settings.surfaceLevelling > 0 || settings.surfaceSlide > 0) && gravity > 0)
        LevelSurface(positions, diameter, gravityVector * (-1 / gravity), gravity, dt);

    // Converts diameters per step to a speed: 0.15 with diameter 1 and dt 0.02 allows 7.5 units
    // per second.
    const float maxKick = settings.maxKick * diameter / dt;
    for (size_t i = 0; i < n; ++i) {
        velocities[i] += Vector2::ClampMagnitude(kick_[i], maxKick);
        // Dividing, rather than subtracting a fraction, means a large drag or dt slows a particle
        // without reversing it: drag 4 at dt 0.02 leaves about 93% of a calm particle's speed.
        velocities[i] *= 1 / (1 + settings.poolDrag * calm_[i] * dt);
    }
}

}  // namespace liquid
