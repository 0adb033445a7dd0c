// The surface part of the pressure pass. The pressure never pulls, so a top particle rests in
// the hollow between two below it and a pool jams with bumps and slopes a fraction of a
// particle high; these two terms act only on the particles at the surface.
#include <algorithm>

#include "liquid/LiquidPressure.h"

namespace liquid {

using engine::Vector2;

void LiquidPressure::LevelSurface(std::span<const Vector2> positions, float diameter, Vector2 up,
                                  float gravity, float dt) {
    const size_t n = positions.size();
    const float reach = settings.reach * diameter;
    const float cover = settings.coverReach * diameter;
    covered_.assign(n, 0);
    for (const Pair& pair : pairs_) {
        if (reach * (1 - pair.w) >= cover) continue;
        const float rise = Vector2::Dot(pair.dir, up);
        if (rise > 0.5f) covered_[pair.i] = 1;
        if (rise < -0.5f) covered_[pair.j] = 1;
    }

    slopeXY_.assign(n, 0);
    slopeXX_.assign(n, 0);
    const Vector2 side{up.y, -up.x};
    const float pull = settings.surfaceLevelling * gravity / diameter * dt;
    for (const Pair& pair : pairs_) {
        if (covered_[pair.i] || covered_[pair.j]) continue;
        const float share = std::min(calm_[pair.i], calm_[pair.j]);
        if (share <= 0) continue;  // a falling particle is not part of the surface yet
        const float r = reach * (1 - pair.w);
        const float dx = Vector2::Dot(pair.dir, side) * r;
        const float dy = Vector2::Dot(pair.dir, up) * r;  // j's height above i
        slopeXY_[pair.i] += pair.w * dx * dy;
        slopeXX_[pair.i] += pair.w * dx * dx;
        slopeXY_[pair.j] += pair.w * dx * dy;
        slopeXX_[pair.j] += pair.w * dx * dx;
        const Vector2 kick = up * (pull * share * pair.w * dy);
        kick_[pair.i] += kick;
        kick_[pair.j] -= kick;
    }

    const float slide = settings.surfaceSlide * gravity * dt;
    for (size_t i = 0; i < n; ++i) {
        if (covered_[i] || !(slopeXX_[i] > 0)) continue;
        const float slope = std::clamp(slopeXY_[i] / slopeXX_[i], -1.0f, 1.0f);
        kick_[i] -= side * (slide * calm_[i] * slope);
    }
}

}  // namespace liquid
