#pragma once

#include "engine/core/Ref.h"
#include "gameplay/ModeTaskUnit.h"

namespace engine {
class Button;
}

namespace gameplay {

/// The player pours from the single valve until pressing the complete button.
class EnableWaterValveTask : public ModeTaskUnit {
public:
    /// Its visibility is left to the task's object lists.
    engine::Ref<engine::Button> CompleteButton;

    void PostStart() override;
    void StartTask() override;
    /// Also stops a pour on the valve, even when the request itself is ignored.
    void CompleteTask() override;
    void OnClickCompleteButton();
};

}  // namespace gameplay
