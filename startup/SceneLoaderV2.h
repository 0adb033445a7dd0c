#pragma once

#include <memory>
#include <string>

#include "core/SingletonDontDestroyMono.h"
#include "engine/core/Action.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "startup/SceneLoaderOptions.h"

namespace startup {

/// Loads a scene in the background behind the loading panel, holding activation until 90 % and
/// reporting completion no sooner than the requested minimum duration.
class SceneLoaderV2 : public core::SingletonDontDestroyMono<SceneLoaderV2> {
public:
    engine::Action<> OnStart;
    engine::Action<> OnComplete;

    void LoadScene(const std::string& sceneName, SceneLoaderOptions options);
    /// Cuts the current load short; no completion is reported for it.
    void Stop();
    const SceneLoaderOptions& GetOption() const { return sceneLoaderOptions; }
    bool IsForceStopped() const { return isForceStop; }

private:
    engine::Routine LoadRoutine(std::string sceneName);
    void CancelPendingLoad();

    SceneLoaderOptions sceneLoaderOptions;
    bool isForceStop = false;
    std::shared_ptr<engine::AsyncOperation> operation_;
};

}  // namespace startup
