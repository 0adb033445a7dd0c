#pragma once

#include <vector>

#include "core/BaseComponent.h"
#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace gameplay {

/// One step of a level: starts after its start delay, accepts completion while running, completes
/// after its end delay, switching scene objects on and off at both ends.
class ModeTaskUnit : public core::BaseComponent {
public:
    /// True from the end of the start delay until the end delay has passed.
    bool CanComplete = false;
    engine::Action<> OnStart;
    engine::Action<> OnComplete;
    float StartDelay = 0;
    float EndDelay = 0;
    std::vector<engine::Ref<engine::GameObject>> NeedInactiveObjectsAtStart;
    std::vector<engine::Ref<engine::GameObject>> NeedActiveObjectsAtStart;
    std::vector<engine::Ref<engine::GameObject>> NeedInactiveObjectsAtEnd;
    std::vector<engine::Ref<engine::GameObject>> NeedActiveObjectsAtEnd;

    virtual void PostStart() {}
    virtual void StartTask();
    virtual void CompleteTask();

protected:
    /// The task's own start-up step: PostStart, then not completable.
    void Start() override;

private:
    engine::Routine StartRoutine();
    engine::Routine EndRoutine();
    static void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects,
                             bool active);
};

}  // namespace gameplay
