#pragma once

#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/GamePlayWorld.h"
#include "engine/core/Ref.h"

namespace gameplay {
class UIManager;
}

namespace content {

struct GamePlaySettings;

/// A level's world and interface with its controller and helpers in place, the task list still
/// to add: the scenes that play a drink share it and differ in their tasks and what stands
/// around the glass.
struct GamePlayLevel {
    GamePlayWorld world;
    GamePlayInterface ui;
    engine::Ref<gameplay::UIManager> uiManager;
    /// Built inactive; `Wake` switches it on last.
    engine::Ref<engine::GameObject> game;

    /// Its creation counts the play and its first frame sets the recipe up, so every
    /// reference must be in place before this.
    void Wake() const;
};

/// `newGlass`: the button shown once the drink is finished offers a new glass of the same
/// recipe; without it the button is left for the scene's own task to wire.
GamePlayLevel BuildGamePlayLevel(const GamePlaySettings& settings, bool newGlass = true);

}  // namespace content
