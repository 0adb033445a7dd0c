#pragma once

#include <memory>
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
    engine::Routine EndRoutine(std::shared_ptr<const int> pending);
    // Alive while the end routine waits: CanComplete stays true through the end delay, and a
    // second request in that time must not start a second completion. It lives in the routine's
    // frame, so a routine dropped with a deactivated object frees it too.
    std::weak_ptr<const int> completion_;
    static void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects,
                             bool active);
};

}  // namespace gameplay
