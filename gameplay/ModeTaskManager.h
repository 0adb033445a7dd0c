#pragma once

#include <vector>

#include "core/SingletonMono.h"
#include "engine/core/Ref.h"
#include "gameplay/ModeTaskUnit.h"

namespace gameplay {

/// Chains a scene's tasks: each completion starts the next; the last raises
/// GameEvents::OnAllTaskComplete.
class ModeTaskManager : public core::SingletonMono<ModeTaskManager> {
public:
    std::vector<engine::Ref<ModeTaskUnit>> ModeTasks;

protected:
    void Start() override;
};

}  // namespace gameplay
