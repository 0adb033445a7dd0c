#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Material;
class GameObject;
class Transform;
}  // namespace engine
namespace gameplay {
class GlassManager;
}
namespace liquid {
class Hydrell_Spawner;
}

namespace content {

struct GamePlaySettings;

/// Where the level's pieces stand, in world units (1 = 1 m).
namespace level_layout {
/// The table top, on which the glass slot stands: the glass's local origin is its outer bottom.
inline constexpr float kTableTop = -6.2f;
/// Toppings appear above the glass's rim and fall in.
inline constexpr float kToppingDropY = 7.5f;
/// Where the drinking point begins on the right, clear of the widest glass.
inline constexpr float kPouringSideX = 6.6f;
/// The orthographic half-height seen on a 9:16 portrait screen.
inline constexpr float kViewHalfHeight = 15.2f;
inline constexpr float kViewHalfWidth = 8.55f;
}  // namespace level_layout

/// The level's world: cameras, the wall and table, the glass slot, one spawner per liquid of
/// the catalogue, the topping and straw points, the drinking point and the tilt-gravity holder.
struct GamePlayWorld {
    engine::Ref<engine::Camera> mainCamera;
    /// What the level's liquid is drawn with, and the particle it pours: props pour the same.
    std::shared_ptr<engine::Material> fluid;
    std::string particleTemplate;
    float particleRadius = 0;
    /// In catalogue order; each spawner's object carries the liquid's Ingredient.
    std::vector<engine::Ref<liquid::Hydrell_Spawner>> spawners;
    engine::Ref<gameplay::GlassManager> glassManager;
    engine::Ref<engine::Transform> itemSpawnPos;
    engine::Ref<engine::Transform> strawSpawnPos;
    engine::Ref<engine::GameObject> table;
    /// Inactive until the drinking starts.
    engine::Ref<engine::GameObject> drinkingPoint;
    engine::Ref<engine::GameObject> gravityRotate;
    /// Shown for the drinking: the thirsty face at the pouring side.
    engine::Ref<engine::GameObject> drinkView;
};

GamePlayWorld BuildGamePlayWorld(const GamePlaySettings& settings);

}  // namespace content
