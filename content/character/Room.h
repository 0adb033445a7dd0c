#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::character {

/// The little room the character stands in, and its scene props.
struct Room {
    engine::Ref<engine::GameObject> root;
    /// Beside the toilet door, where the camera turns to look.
    engine::Ref<engine::Transform> toiletPoint;
    /// Below the floor until the crying raises it to a local y of 0.3.
    engine::Ref<engine::GameObject> waterRising;
};

/// Wall, floor, a window and the toilet door off to the right, the floor at y = 0 of `parent`.
Room BuildRoom(engine::GameObject& parent);

}  // namespace content::character
