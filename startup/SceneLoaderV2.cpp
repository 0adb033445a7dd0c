#include "startup/SceneLoaderV2.h"

#include "core/FloatText.h"
#include "core/HLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

namespace startup {

void SceneLoaderV2::LoadScene(const std::string& sceneName, SceneLoaderOptions options) {
    // Refused before the panel shows: it would wait over the screen for a load that never ends.
    if (!engine::SceneRegistry::Find(sceneName)) {
        engine::Log::Error("Scene loader: no scene '" + sceneName + "' to load");
        return;
    }
    sceneLoaderOptions = std::move(options);
    OnStart.Invoke();
    isForceStop = false;
    StopAllCoroutines();
    CancelPendingLoad();
    StartCoroutine(LoadRoutine(sceneName));
}

void SceneLoaderV2::Stop() {
    isForceStop = true;
    StopAllCoroutines();
    CancelPendingLoad();
}

void SceneLoaderV2::CancelPendingLoad() {
    // A load held at 90 % would otherwise block every later load.
    if (operation_ && !operation_->isDone()) operation_->Cancel();
    operation_.reset();
}

engine::Routine SceneLoaderV2::LoadRoutine(std::string sceneName) {
    co_yield engine::WaitForSecondsRealtime{sceneLoaderOptions.Delay};

    operation_ = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!operation_) {
        engine::Log::Error("Scene loader: no scene '" + sceneName + "' to load");
        co_return;
    }
    auto operation = operation_;
    operation->allowSceneActivation = false;
    float duration = 0;

    while (!operation->isDone()) {
        if (isForceStop) co_return;
        if (operation->progress() >= 0.9f) operation->allowSceneActivation = true;
        duration += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    while (duration < sceneLoaderOptions.Duration) {
        if (isForceStop) co_return;
        duration += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    operation_.reset();
    // Called from a copy: a callback that starts the next load replaces the options it lives in.
    std::function<void()> onCompleted = sceneLoaderOptions.OnCompleted;
    if (onCompleted) onCompleted();
    OnComplete.Invoke();
    core::HLog::Log("Loading scene duration: " + core::FloatText(duration));
}

}  // namespace startup
