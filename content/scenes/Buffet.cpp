#include "content/scenes/Buffet.h"

#include <algorithm>

#include "content/scenes/BuffetTable.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayCharacter.h"
#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/GamePlayLevel.h"
#include "content/scenes/GamePlayTasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneRegistry.h"
#include "engine/graphics/CameraFit.h"
#include "engine/ui/Button.h"

namespace content {

using engine::GameObject;
using engine::Ref;

namespace {

// The table's props reach past the glass on both sides: a narrow screen shows them whole,
// with the glass a little smaller, rather than cutting the wheel's meter at the edge.
constexpr float kTableHalfWidth = 10.2f;

void WidenTheView() {
    const float s = GamePlaySettings{}.scale;
    for (engine::CameraFit* fit : engine::FindObjectsOfType<engine::CameraFit>(true))
        fit->contentHalfWidth = std::max(fit->contentHalfWidth, kTableHalfWidth * s);
}

}  // namespace

void BuildBuffet() {
    // The button under the emptied glass is the drinking task's: it plays the buffet again.
    GamePlayLevel level = BuildGamePlayLevel(GamePlaySettings{}, false);
    Ref<GameObject> table = BuildBuffetTable(level.world);
    WidenTheView();
    GamePlayCharacter character = BuildGamePlayCharacter(level.world, level.ui);

    // Behind the fade the table goes with the valves: the drink is what is left to play with,
    // and a tipped glass sweeps through where the table stood.
    LevelTaskList(level.world, level.ui)
        .Pour(level_names::kPlayHint)
        .Toppings()
        .TurnToDrinking({table})
        .Drinking(level.ui.resetButton)
        .TurnToCharacter(character)
        .Build();
    level.Wake();
    engine::Log::Info("Buffet: play with the table and the valve, add toppings, then drink");
}

void RegisterBuffet() {
    if (engine::SceneRegistry::Find(kBuffetScene)) return;
    engine::SceneRegistry::Register({kBuffetScene, "content/scenes/Buffet", kBuffetBuildIndex,
                                     [](engine::Scene&) { BuildBuffet(); }});
}

}  // namespace content
