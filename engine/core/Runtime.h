#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FramePhases.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/ServiceTable.h"
#include "engine/core/TweenRunner.h"

namespace engine {

class AsyncOperation;
class Component;
class GameObject;
class Scene;

/// Owns the scenes, clocks and schedulers of one running game and steps them frame by frame.
/// Main thread only. The most recently constructed runtime is the current one.
///
/// The routine scheduler and the tween manager live above the core; whoever assembles the program
/// installs them (`RoutineScheduler::Install`, `TweenManager::Install`; the test runtime does
/// both). Until then routines and tweens do not run and starting one logs an error.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Null when no runtime exists.
    static Runtime* Current();
    static Runtime& Get();

    /// One frame of dt real seconds.
    void frame(double dt);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineRunner& routines() { return *routines_; }
    TweenRunner& tweens() { return *tweens_; }
    void Install(std::unique_ptr<RoutineRunner> runner);
    void Install(std::unique_ptr<TweenRunner> runner);
    /// What systems register with: `phases().Add(FramePhase::Physics, "physics world", ...)`.
    FramePhases& phases() { return phases_; }
    /// This runtime's singletons, listener lists and caches; cleared after its scenes are gone.
    ServiceTable& services() { return services_; }
    /// Time spent in each frame phase.
    const FrameProfiler& profiler() const { return profiler_; }

    // Scenes.
    /// Replaces the loaded scenes at once (outside a frame: start-up and tests).
    Scene& LoadSceneNow(const SceneEntry& entry);
    /// An empty scene made active at once.
    Scene& CreateScene(const std::string& name);
    void RequestSceneLoad(const SceneEntry& entry, std::shared_ptr<AsyncOperation> operation,
                          bool immediate);
    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }
    /// The scene being built, else the active one: where new objects go.
    Scene& TargetScene();
    /// The persistent scene and the loaded ones.
    std::vector<Scene*> LoadedScenes() const;
    int loadedSceneCount() const;
    void MoveToPersistent(GameObject& root);

    // Systems: owned by the runtime, driven through their phase registrations.
    RuntimeSystem& AddSystem(std::unique_ptr<RuntimeSystem> system);
    template <class T>
    T* FindSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // Templates: built once per runtime into the asset store, copied by Instantiate.
    GameObject* TemplateObject(const std::string& name);
    GameObject& CreateAssetObject(std::string name);
    void ReleaseAsset(GameObject& object);

    // Application notifications.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    /// Sends the quit notification once; afterwards IsRunning() is false.
    void Quit();
    bool IsRunning() const { return running_; }

    // Used by the object model.
    void RegisterEnabled(Component& component);
    void UnregisterEnabled(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object, double delay);
    void QueueDestroy(Component& component, double delay);
    bool InFrame() const { return inFrame_; }

private:
    struct PendingLoad;
    struct PendingDestroy;

    void AdvanceClocks(double dt);
    void RunFixedSteps(double gameDt);
    void RunStarts();
    void RunUpdate(double gameDt, double realDt);
    template <class F>
    void ForEachEnabled(F&& call);
    void FlushDestroys();
    void ProcessSceneLoads(double realDt);
    Scene& SwitchScene(const SceneEntry& entry);
    void DestroyRoots(Scene& scene);
    void DestroyAll();
    void Notify(const std::function<void(Component&)>& call);

    // Declared first so it is destroyed last: scene objects reach services while torn down.
    ServiceTable services_;
    FrameProfiler profiler_;
    Clock clock_;
    FramePhases phases_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenRunner> tweens_;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::vector<PendingLoad> loads_;

    std::vector<std::unique_ptr<GameObject>> assets_;
    std::unordered_map<std::string, GameObject*> templates_;

    std::vector<Component*> enabled_;
    bool enabledDirty_ = false;
    int walkingEnabled_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;

    Runtime* previous_ = nullptr;
    bool running_ = true;
    bool quitSent_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
