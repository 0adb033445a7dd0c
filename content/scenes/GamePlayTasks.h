#pragma once

namespace content {

struct GamePlayInterface;
struct GamePlayWorld;

/// The level's task list under a ModeTaskManager: glass, liquid, toppings, straw, the turn to the
/// drinking view, drinking. Each task shows its hint and its list while it runs.
void BuildGamePlayTasks(const GamePlayWorld& world, const GamePlayInterface& ui);

}  // namespace content
