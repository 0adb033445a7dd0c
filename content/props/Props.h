#pragma once

#include <string>
#include <vector>

#include "content/props/PropLiquid.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::props {

/// The physical props a scene can place. Each is built around its root's origin, at the liquid
/// particles' scale, and fits in its footprint (see Footprint).
enum class PropKind {
    JetCannon,      ///< seesaw with two jets: arrows tilt, up fires, R resets
    LavaPool,       ///< lava poured on water turns to rock with steam
    Paddle,         ///< swinging paddle
    TippingBucket,  ///< fills, tips over, returns
    PlateConveyor,  ///< plates sliding left across x -10..11 (world), re-armed on wrap
    PaintPourer,    ///< pours while the pointer is held, new colour on release
    Hose,           ///< sprays away from the pointer while it is held
    Stirrer,        ///< a round paddle following the held pointer
    Drain,          ///< hot plate and drain that remove liquid with steam
    ScoreBasket,    ///< a basket that scores each time liquid fills it
    WaterWheel,     ///< wheel turned by a pour lights a lamp; texts show volts and rpm
};

std::vector<PropKind> AllProps();
/// "JetCannon", ...; also the template name after "props/".
std::string PropName(PropKind kind);
/// Width and height in world units of the area the prop uses, centred on its root's x and
/// standing on its root's y.
engine::Vector2 Footprint(PropKind kind);

/// Builds the prop into `root` (which may be a template root).
void BuildProp(PropKind kind, engine::GameObject& root, const PropLiquid& liquid);
/// Creates a root named after the prop at `at` (its base centre) and builds the prop into it.
engine::GameObject& PlaceProp(PropKind kind, engine::Vector2 at, const PropLiquid& liquid,
                              engine::Transform* parent = nullptr);
/// Registers "props/<name>" templates for every prop, pouring `liquid` (once per name).
void RegisterPropTemplates(const PropLiquid& liquid);

/// Keeps `object` just outside an edge of the main camera's view (`side`, `ySide` in -1..1).
void AnchorToEdge(engine::GameObject& object, float side, float ySide);

}  // namespace content::props
