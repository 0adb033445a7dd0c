#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.h"

namespace engine {

class Scene;
class GameObject;

/// Progress of a background scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// While false the load stops at 0.9 and the scene is not switched.
    bool allowSceneActivation = true;
    Signal<> completed;
    /// Drops a load that has not switched the scene yet; it never completes.
    void Cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    friend class Runtime;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
};

/// Scene loading and the scene notifications. Loads requested during a frame switch the scene at
/// the end of that frame: the old scene's objects are destroyed and sceneUnloaded sent before the
/// new scene's objects are created.
class SceneManager {
public:
    static void LoadScene(const std::string& nameOrPath);
    static void LoadScene(int buildIndex);
    /// Null, with an error logged, when no such scene is registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
    static Scene& GetActiveScene();
    static int sceneCount();

    /// The current runtime's notifications; subscriptions go with the runtime.
    static Signal<Scene&>& sceneUnloaded();
    static Signal<Scene&>& sceneLoaded();
    static Signal<Scene&, Scene&>& activeSceneChanged();
};

}  // namespace engine
