/*
 * Turns scene requests by name, path or index into queued loads on the current runtime, which does
 * the switching itself. The registry supplies a copy of the scene's entry, and an unknown scene is
 * logged and queues nothing. The notifications live in the runtime's services, where the runtime
 * emits them during a switch.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Service.h"

namespace engine {

namespace {
// Kept as one service, so the three signals are created together and belong to one runtime.
struct SceneSignals {
    Signal<Scene&> unloaded;
    Signal<Scene&> loaded;
    Signal<Scene&, Scene&> activeChanged;
};
}  // namespace

void SceneManager::LoadScene(const std::string& nameOrPath) {
    auto entry = SceneRegistry::Find(nameOrPath);
    if (!entry) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it is not in the build");
        return;
    }
    // The operation is not handed out, yet one is still needed: the runtime reads its cancel flag
    // and marks it done.
    Runtime::Get().RequestSceneLoad(*entry, std::make_shared<AsyncOperation>(), true);
}

void SceneManager::LoadScene(int buildIndex) {
    auto entry = SceneRegistry::FindByIndex(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build");
        return;
    }
    Runtime::Get().RequestSceneLoad(*entry, std::make_shared<AsyncOperation>(), true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
    auto entry = SceneRegistry::Find(nameOrPath);
    if (!entry) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it is not in the build");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    Runtime::Get().RequestSceneLoad(*entry, operation, false);
    return operation;
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Get().activeScene();
}

int SceneManager::sceneCount() {
    return Runtime::Get().loadedSceneCount();
}

Signal<Scene&>& SceneManager::sceneUnloaded() {
    return Service<SceneSignals>().unloaded;
}

Signal<Scene&>& SceneManager::sceneLoaded() {
    return Service<SceneSignals>().loaded;
}

Signal<Scene&, Scene&>& SceneManager::activeSceneChanged() {
    return Service<SceneSignals>().activeChanged;
}

}  // namespace engine
