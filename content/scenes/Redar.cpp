/*
 * Puts together one playable scene and registers it by name. The level comes first because the
 * character and the task list are built into its world and UI, and the ending needs the character.
 * Waking the level comes last, once its tasks are in place.
 */
#include "content/scenes/Redar.h"

#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayCharacter.h"
#include "content/scenes/GamePlayLevel.h"
#include "content/scenes/GamePlayTasks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"

namespace content {

void BuildRedar() {
    GamePlayLevel level = BuildGamePlayLevel(GamePlaySettings{});
    GamePlayCharacter character = BuildGamePlayCharacter(level.world, level.ui);
    LevelTaskList(level.world, level.ui).Glass().Pour().Toppings().ShowEnding(character).Build();
    level.Wake();
    engine::Log::Info(
        "Redar: pick a glass, hold the valve to pour, add the strangest toppings, and hand the "
        "drink over");
}

void RegisterRedar() {
    // Makes a repeated call harmless: a scene already registered under this name stays.
    if (engine::SceneRegistry::Find(kRedarScene)) return;
    engine::SceneRegistry::Register({kRedarScene, "content/scenes/Redar", kRedarBuildIndex,
                                     [](engine::Scene&) { BuildRedar(); }});
}

}  // namespace content
