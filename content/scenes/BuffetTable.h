#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

struct GamePlayWorld;

/// The buffet's props around the glass, pouring the level's own liquid; one object to hide them
/// all when the drinking view takes over.
engine::Ref<engine::GameObject> BuildBuffetTable(const GamePlayWorld& world);

}  // namespace content
