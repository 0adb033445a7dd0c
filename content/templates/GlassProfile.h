#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace content::templates {

/// What a glass stands on below its bowl.
enum class GlassStand { Flat, Stem, Feet };
/// What is drawn on a glass besides walls and rim.
enum class GlassDecor { None, TikiFace, RolledRim };

/// The shape of a glass in metres, with the origin where it stands on the table and y up. The
/// glass is symmetric about x = 0; `inner` is the right side of the inside, from the floor of the
/// inside up to the rim, as (half width, height) points.
struct GlassProfile {
    std::string name;
    std::vector<engine::Vector2> inner;
    /// Wall thickness as drawn; the colliders are thicker, reaching outwards.
    float wall = 0.3f;
    GlassStand stand = GlassStand::Flat;
    /// Stem: the foot's half width. Feet: how far apart the feet stand from the centre.
    float footHalfWidth = 0;
    bool handle = false;
    GlassDecor decor = GlassDecor::None;
    /// The glass material; alpha is how clear it is.
    engine::Color tint{0.86f, 0.94f, 1, 0.42f};
    engine::Color outline{0.38f, 0.58f, 0.78f, 0.9f};

    float FloorY() const { return inner.front().y; }
    float RimY() const { return inner.back().y; }
    float RimHalfWidth() const { return inner.back().x; }
    /// The inside's half width at height y (clamped to the inside's range).
    float HalfWidthAt(float y) const;
    /// Area of the inside in square metres.
    float InnerArea() const;
};

/// The right side of an outline pushed out by `thickness` along its normals, mitred at the bends
/// so the band between the two keeps the full thickness everywhere.
std::vector<engine::Vector2> OffsetOutwards(const std::vector<engine::Vector2>& line,
                                            float thickness);

/// The shape names a glass of the catalogue may ask for, in no particular order.
std::vector<std::string> GlassShapeNames();
/// The named shape; empty for an unknown name.
std::optional<GlassProfile> FindGlassProfile(const std::string& name);

}  // namespace content::templates
