#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace gameplay {
class ModeTaskUnit;
}

namespace content {

struct GamePlayInterface;
struct GamePlayWorld;
struct GamePlayCharacter;

/// Builds a scene's task list under a ModeTaskManager, in the order the steps are added. Each
/// task shows its hint and its list while it runs.
class LevelTaskList {
public:
    LevelTaskList(const GamePlayWorld& world, const GamePlayInterface& ui);

    LevelTaskList& Glass();
    /// `hint` indexes level_names::kHints.
    LevelTaskList& Pour(int hint = 1);
    LevelTaskList& Toppings();
    LevelTaskList& Straw();
    /// The valves, and `alsoHidden`, leave the screen behind the fade; the drinking point's face
    /// takes their place.
    LevelTaskList& TurnToDrinking(std::vector<engine::Ref<engine::GameObject>> alsoHidden = {});
    /// `reset` reloads the scene through the buffet's reset placement.
    LevelTaskList& Drinking(engine::Ref<engine::Button> reset = {});
    /// Behind the fade the level's view gives way to the character's, which the last task's
    /// completion sets drinking and reacting.
    LevelTaskList& TurnToCharacter(const GamePlayCharacter& character);
    /// The troll mode's close: the character holds the glass up, the view changes behind the
    /// fade, the new-glass button follows.
    LevelTaskList& ShowEnding(const GamePlayCharacter& character);
    /// Starts the sequence with the scene's first frame.
    void Build();

private:
    template <class Task>
    Task& Add(const char* name, std::vector<engine::Ref<engine::GameObject>> shown);

    const GamePlayWorld& world_;
    const GamePlayInterface& ui_;
    engine::GameObject* root_;
    std::vector<engine::Ref<gameplay::ModeTaskUnit>> tasks_;
};

/// The level's list: glass, liquid, toppings, straw, the turn to the drinking view, drinking,
/// and the turn to the character, who reacts to the drink.
void BuildGamePlayTasks(const GamePlayWorld& world, const GamePlayInterface& ui,
                        const GamePlayCharacter& character);

}  // namespace content
