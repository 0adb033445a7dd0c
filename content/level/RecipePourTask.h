#pragma once

#include "gameplay/tasks/EnableWaterValveTask.h"

namespace content::level {

/// The level's pouring task. A recipe's liquids have valves of their own by the time it starts;
/// enabling the scene's first spawner then, as the plain task does, would switch the recipe's
/// spawners off and leave their valves pouring nothing. So with recipe valves it only starts;
/// without them it enables the single valve's liquid as usual.
class RecipePourTask : public gameplay::EnableWaterValveTask {
public:
    void StartTask() override;
};

}  // namespace content::level
