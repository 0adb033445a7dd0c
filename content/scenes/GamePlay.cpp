/*
 * Assembles the drink level in order, world and interface first, then the character, then the
 * tasks that use all three, and registers the scene so that loading it runs this assembly with the
 * default settings.
 */
#include "content/scenes/GamePlay.h"

#include "content/scenes/GamePlayCharacter.h"
#include "content/scenes/GamePlayLevel.h"
#include "content/scenes/GamePlayTasks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"

namespace content {

void BuildGamePlay(const GamePlaySettings& settings) {
    GamePlayLevel level = BuildGamePlayLevel(settings);
    BuildGamePlayTasks(level.world, level.ui, BuildGamePlayCharacter(level.world, level.ui));
    level.Wake();
    engine::Log::Info(
        "GamePlay: pick a glass, hold the valves to pour, add toppings and a straw, then drag "
        "the glass sideways (or hold an arrow key) to drink it, and see how it tastes");
}

void RegisterGamePlay() {
    // A second call finds the scene already registered and leaves that entry alone.
    if (engine::SceneRegistry::Find(kGamePlayScene)) return;
    engine::SceneRegistry::Register({kGamePlayScene, "content/scenes/GamePlay", kGamePlayBuildIndex,
                                     [](engine::Scene&) { BuildGamePlay(); }});
}

}  // namespace content
