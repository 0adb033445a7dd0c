/*
 * Steps one running game: a frame advances the clocks, then runs input, starts, fixed physics
 * steps, per-frame callbacks, rendering, due destructions and at most one scene switch, in that
 * order. Frame callbacks go through one list of enabled components, while starts, destructions and
 * scene loads are queued and taken up at set points of the frame. Destructions fall due by game
 * time; loads progress by real time. At teardown, object callbacks run while this runtime is still
 * current and its services exist.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/NullRunners.h"

namespace engine {

using detail::Lifecycle;

namespace {

// Atomic: worker threads reach the current runtime's service table.
std::atomic<Runtime*> current = nullptr;
// Absorbs rounding in sums of time: ten additions of 0.1 give slightly less than 1, and without
// this margin a step or destruction due at 1 would slip to the next frame.
constexpr double kStepEpsilon = 1e-9;
// Callbacks that keep creating objects while a scene is torn down get this many more passes.
constexpr int kTeardownPasses = 8;

// Handles taken before any callback runs: a callback may destroy other roots.
std::vector<Ref<GameObject>> RootRefs(const Scene& scene) {
    std::vector<Ref<GameObject>> refs;
    for (GameObject* root : scene.GetRootGameObjects()) refs.emplace_back(root);
    return refs;
}

/// Adds the wall time of its scope to one phase of the frame's profile.
class PhaseTimer {
public:
    using SteadyClock = std::chrono::steady_clock;
    PhaseTimer(FrameProfile& profile, FramePhase phase)
        : profile_(profile), phase_(phase), start_(SteadyClock::now()) {}
    // Adds instead of assigning, because the frame times the Update phase in two separate scopes
    // and both must count.
    ~PhaseTimer() {
        profile_[phase_] += std::chrono::duration<double>(SteadyClock::now() - start_).count();
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    FrameProfile& profile_;
    FramePhase phase_;
    SteadyClock::time_point start_;
};

}  // namespace

// One queued scene switch. The operation can be shared with the requester, so a cancel is seen at
// the next check.
struct Runtime::PendingLoad {
    SceneEntry entry;
    std::shared_ptr<AsyncOperation> operation;
    bool immediate = false;
};

// One queued destruction: QueueDestroy sets exactly one of the two handles. The due time is game
// time, so a zero time scale holds delayed entries back.
struct Runtime::PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at = 0;
};

// Starts with null runners, so routines() and tweens() have an object to return before anything is
// installed.
Runtime::Runtime()
    : routines_(std::make_unique<detail::NullRoutineRunner>()),
      tweens_(std::make_unique<detail::NullTweenRunner>()),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", "", -1)),
      active_(std::make_unique<Scene>("Untitled", "", -1)),
      previous_(current) {
    current = this;
}

// The order matters: objects go first, while their callbacks can still reach this runtime, its
// systems and services; systems go next, with the services still there.
Runtime::~Runtime() {
    DestroyAll();
    systems_.clear();
    services_.Clear();
    if (current == this) current = previous_;
}

Runtime* Runtime::Current() {
    return current;
}

// Reads the atomic pointer once, so the null test and the returned reference concern the same
// runtime.
Runtime& Runtime::Get() {
    Runtime* runtime = current;
    if (runtime == nullptr) {
        Log::Error("No engine runtime exists: create one before using scene objects");
        std::abort();
    }
    return *runtime;
}

void Runtime::Install(std::unique_ptr<RoutineRunner> runner) {
    if (runner) routines_ = std::move(runner);
}

void Runtime::Install(std::unique_ptr<TweenRunner> runner) {
    if (runner) tweens_ = std::move(runner);
}

void Runtime::frame(double dt) {
    using SteadyClock = std::chrono::steady_clock;
    const SteadyClock::time_point frameStart = SteadyClock::now();
    FrameProfile profile;
    inFrame_ = true;

    // Clocks: real time by dt, game time by dt times the scale (long frames are cut).
    AdvanceClocks(dt);
    const double realDt = clock_.unscaledDeltaTime;
    const double gameDt = clock_.deltaTime;
    const auto gameStep = static_cast<float>(gameDt);
    {
        // Input: the events queued by the backends are latched for this frame.
        PhaseTimer t(profile, FramePhase::Input);
        phases_.Run(FramePhase::Input, static_cast<float>(realDt));
    }
    {
        // Interface pointer dispatch: down, up, exit and click reach the top-most hit.
        PhaseTimer t(profile, FramePhase::InterfacePointer);
        phases_.Run(FramePhase::InterfacePointer, gameStep);
    }
    {
        // First-active calls come before the physics steps, so a component's first frame has
        // its physics step callback too.
        PhaseTimer t(profile, FramePhase::Update);
        RunStarts();
    }
    {
        // Physics steps of fixed game time while the accumulator allows.
        PhaseTimer t(profile, FramePhase::Physics);
        RunFixedSteps(gameDt);
    }
    {
        // Per-frame callbacks, routines, delayed calls and tweens.
        PhaseTimer t(profile, FramePhase::Update);
        RunUpdate(gameDt, realDt);
    }
    {
        PhaseTimer t(profile, FramePhase::Animation);
        phases_.Run(FramePhase::Animation, gameStep);
    }
    {
        PhaseTimer t(profile, FramePhase::Audio);
        phases_.Run(FramePhase::Audio, gameStep);
    }
    {
        // After-frame callbacks see where everything ended up.
        PhaseTimer t(profile, FramePhase::LateUpdate);
        ForEachEnabled([](Component& c) { Lifecycle::CallLateUpdate(c); });
        phases_.Run(FramePhase::LateUpdate, gameStep);
    }
    {
        PhaseTimer t(profile, FramePhase::Render);
        phases_.Run(FramePhase::Render, gameStep);
    }
    {
        // Drawn over the rendered frame: the interface and debugging overlays.
        PhaseTimer t(profile, FramePhase::Overlay);
        phases_.Run(FramePhase::Overlay, gameStep);
    }
    {
        // Deferred destructions take effect, then the end-of-frame routines run.
        PhaseTimer t(profile, FramePhase::EndOfFrame);
        FlushDestroys();
        routines_->ResumeEndOfFrame();
        phases_.Run(FramePhase::EndOfFrame, gameStep);
    }
    {
        // A requested scene switch.
        PhaseTimer t(profile, FramePhase::SceneSwitch);
        ProcessSceneLoads(realDt);
        phases_.Run(FramePhase::SceneSwitch, gameStep);
    }

    inFrame_ = false;
    profile.total = std::chrono::duration<double>(SteadyClock::now() - frameStart).count();
    profiler_.Add(profile);
}

// The frame is cut before it is scaled: with dt 0.5, a maximum of 0.1 and a scale of 2, game time
// moves 0.2 and real time the full 0.5. A negative dt counts as zero.
void Runtime::AdvanceClocks(double dt) {
    double realDt = std::max(0.0, dt);
    clock_.unscaledDeltaTime = realDt;
    clock_.unscaledTime += realDt;
    double gameDt = std::min(realDt, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.deltaTime = gameDt;
    clock_.time += gameDt;
    ++clock_.frameCount;
}

// Spends game time in whole steps and keeps the rest: 0.05 with a step of 0.02 runs two steps and
// carries 0.01 into the next frame.
void Runtime::RunFixedSteps(double gameDt) {
    clock_.accumulator += gameDt;
    // A step length of zero or less ends the loop, which would otherwise never use up the
    // accumulator.
    while (clock_.accumulator + kStepEpsilon >= clock_.fixedDeltaTime &&
           clock_.fixedDeltaTime > 0) {
        clock_.accumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        // Per-step callbacks, the registered steps (the physics world with its contacts), then
        // the routines that wait for a physics step.
        ForEachEnabled([](Component& c) { Lifecycle::CallFixedUpdate(c); });
        phases_.Run(FramePhase::Physics, static_cast<float>(clock_.fixedDeltaTime));
        routines_->ResumeAfterFixedStep();
        clock_.inFixedStep = false;
    }
    // The margin can let a step take slightly more than was there; that tiny negative rest is
    // dropped.
    if (clock_.accumulator < 0) clock_.accumulator = 0;
}

void Runtime::RunUpdate(double gameDt, double realDt) {
    // Components enabled during the physics steps start now.
    RunStarts();
    ForEachEnabled([](Component& c) { Lifecycle::CallUpdate(c); });
    routines_->ResumeFrameWaits();
    routines_->RunDelayedCalls();
    tweens_->Update(gameDt, realDt, clock_.frameCount);
    phases_.Run(FramePhase::Update, static_cast<float>(gameDt));
}

// Takes the queue by swap, so components queued by a start callback wait for the next call and do
// not disturb this loop. Entries found disabled, destroyed or already started are dropped, not
// kept for later.
void Runtime::RunStarts() {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (c == nullptr || Lifecycle::HasStarted(*c) || !c->onEnabled_ || c->destroyed_) continue;
        Lifecycle::CallStart(*c);
    }
}

// Walks by index up to the count at entry, so a component enabled by a callback waits for the next
// walk even if the vector grows. Gaps are closed only when no walk is under way, since shifting
// entries would make an outer loop skip some.
template <class F>
void Runtime::ForEachEnabled(F&& call) {
    if (enabledDirty_ && walkingEnabled_ == 0) {
        enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), nullptr), enabled_.end());
        // Slots must match the new positions, or UnregisterEnabled would miss its entry and leave
        // a stale pointer in the list.
        for (size_t i = 0; i < enabled_.size(); ++i) enabled_[i]->updateSlot_ = static_cast<int>(i);
        enabledDirty_ = false;
    }
    ++walkingEnabled_;
    size_t count = enabled_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = enabled_[i];
        if (c != nullptr && c->started_) call(*c);
    }
    --walkingEnabled_;
}

void Runtime::RegisterEnabled(Component& c) {
    if (c.updateSlot_ >= 0) return;
    c.updateSlot_ = static_cast<int>(enabled_.size());
    enabled_.push_back(&c);
}

// Blanks the slot instead of erasing it, so a walk in progress keeps its positions; ForEachEnabled
// closes the gap later. A second call finds slot -1 and does nothing.
void Runtime::UnregisterEnabled(Component& c) {
    if (c.updateSlot_ < 0) return;
    auto slot = static_cast<size_t>(c.updateSlot_);
    if (slot < enabled_.size() && enabled_[slot] == &c) enabled_[slot] = nullptr;
    c.updateSlot_ = -1;
    enabledDirty_ = true;
}

void Runtime::QueueStart(Component& c) {
    pendingStart_.emplace_back(&c);
}

// A delay of zero or less marks the object at once, but the destruction waits for FlushDestroys. A
// delay of 0.5 requested at game time 2 falls due once the clock reaches 2.5.
void Runtime::QueueDestroy(GameObject& object, double delay) {
    if (delay <= 0) object.pendingDestroy_ = true;
    pendingDestroy_.push_back(
        {Ref<GameObject>(object), nullptr, clock_.time + std::max(0.0, delay)});
}

void Runtime::QueueDestroy(Component& component, double delay) {
    pendingDestroy_.push_back(
        {nullptr, Ref<Component>(component), clock_.time + std::max(0.0, delay)});
}

// Splits the queue before destroying anything, so destructions queued by callbacks wait for the
// next flush. Handles are resolved one by one, so a target that already went with an earlier entry
// is skipped.
void Runtime::FlushDestroys() {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) {
        if (p.at <= clock_.time + kStepEpsilon) {
            due.push_back(std::move(p));
        } else {
            later.push_back(std::move(p));
        }
    }
    pendingDestroy_ = std::move(later);
    for (auto& p : due) {
        if (GameObject* o = p.object.Get()) {
            Lifecycle::DestroyObjectNow(*o);
        } else if (Component* c = p.component.Get()) {
            Lifecycle::DestroyComponentNow(*c);
        }
    }
}

void Runtime::RequestSceneLoad(const SceneEntry& entry, std::shared_ptr<AsyncOperation> operation,
                               bool immediate) {
    loads_.push_back({entry, std::move(operation), immediate});
}

// Advances only the front request, after dropping cancelled ones ahead of it, so loads switch in
// the order requested and at most one per call.
void Runtime::ProcessSceneLoads(double realDt) {
    while (!loads_.empty() && loads_.front().operation->isCancelled()) loads_.erase(loads_.begin());
    if (loads_.empty()) return;
    PendingLoad& load = loads_.front();
    AsyncOperation& op = *load.operation;
    if (!load.immediate) {
        // Progress follows the entry's load time: with loadSeconds 2, a real frame of 0.5 adds 0.5
        // / 2 * 0.9 = 0.225. Without a load time the whole 0.9 comes at once.
        float step = load.entry.loadSeconds > 0
                         ? static_cast<float>(realDt / load.entry.loadSeconds * 0.9)
                         : 0.9f;
        op.progress_ = std::min(0.9f, op.progress_ + step);
        if (op.progress_ < 0.9f || !op.allowSceneActivation) return;
    }
    // Moved out before the switch, because scene callbacks may request another load and grow
    // loads_, which would leave `load` dangling.
    PendingLoad taken = std::move(load);
    loads_.erase(loads_.begin());
    SwitchScene(taken.entry);
    taken.operation->progress_ = 1;
    taken.operation->done_ = true;
    taken.operation->completed.Emit();
}

Scene& Runtime::SwitchScene(const SceneEntry& entry) {
    // The next scene exists, still being built, from the start of the switch: objects that the
    // old scene's callbacks create while it goes (in OnDestroy, in an unloaded handler) join it
    // and start with the objects of its build instead of being freed with the old scene.
    auto next = std::make_unique<Scene>(entry.name, entry.path, entry.buildIndex);
    next->building_ = true;
    building_ = next.get();

    // The old scene's objects go first, then its unloaded notification, then the new scene.
    DestroyRoots(*active_);
    active_->loaded_ = false;
    SceneManager::sceneUnloaded().Emit(*active_);

    // The old scene lives until this function returns, because activeSceneChanged still passes it
    // to its handlers.
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::move(next);
    if (entry.build) {
        // A build that throws is logged and the switch goes on with what was built so far; the old
        // scene's objects are already destroyed.
        try {
            entry.build(*active_);
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + entry.name + "' failed: " + e.what());
        }
    }
    active_->building_ = false;
    building_ = nullptr;
    clock_.levelLoadTime = clock_.time;

    for (auto& ref : RootRefs(*active_)) {
        GameObject* root = ref.Get();
        if (root != nullptr && root->activeSelf()) Lifecycle::ActivateTree(*root);
    }
    SceneManager::activeSceneChanged().Emit(*old, *active_);
    SceneManager::sceneLoaded().Emit(*active_);
    return *active_;
}

void Runtime::DestroyRoots(Scene& scene) {
    // Passes again while callbacks add roots, so nothing they make is freed without its
    // OnDisable and OnDestroy.
    for (int pass = 0; pass < kTeardownPasses && scene.rootCount() > 0; ++pass) {
        for (auto& ref : RootRefs(scene)) {
            GameObject* root = ref.Get();
            // An earlier callback may have moved this root to another scene, such as the
            // persistent one, and it must then survive.
            if (root != nullptr && root->scene_ == &scene) Lifecycle::DestroyObjectNow(*root);
        }
    }
    if (scene.rootCount() > 0) {
        Log::Error("Objects kept being created while scene '" + scene.name() +
                   "' was torn down; the last ones are freed without their callbacks");
    }
}

Scene& Runtime::LoadSceneNow(const SceneEntry& entry) {
    return SwitchScene(entry);
}

Scene& Runtime::CreateScene(const std::string& name) {
    SceneEntry entry;
    entry.name = name;
    return SwitchScene(entry);
}

Scene& Runtime::activeScene() {
    return *active_;
}

Scene& Runtime::TargetScene() {
    return building_ != nullptr ? *building_ : *active_;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    return {persistent_.get(), active_.get()};
}

int Runtime::loadedSceneCount() const {
    return 1;
}

// Moves the whole tree that holds the given object. Ownership is taken out of the old list before
// the entry is erased, which would otherwise free the root. Detached objects have no scene and
// stay where they are.
void Runtime::MoveToPersistent(GameObject& object) {
    GameObject& root = object.root();
    if (root.scene_ == persistent_.get() || root.scene_ == nullptr) return;
    auto& roots = root.scene_->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == &root) {
            std::unique_ptr<GameObject> moved = std::move(*it);
            roots.erase(it);
            Transform::SetSceneRecursive(root, persistent_.get());
            persistent_->roots_.push_back(std::move(moved));
            return;
        }
    }
}

RuntimeSystem& Runtime::AddSystem(std::unique_ptr<RuntimeSystem> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

// Builds on the first request and returns the same object afterwards. A builder that throws leaves
// its partly built object cached, so it is not run again for that name.
GameObject* Runtime::TemplateObject(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    auto builder = Assets::FindBuilder(name);
    if (!builder) {
        Log::Error("No template named '" + name + "'");
        return nullptr;
    }
    GameObject& root = CreateAssetObject(name);
    try {
        builder(root);
    } catch (const std::exception& e) {
        Log::Error("Building template '" + name + "' failed: " + e.what());
    }
    templates_[name] = &root;
    return &root;
}

GameObject& Runtime::CreateAssetObject(std::string name) {
    assets_.push_back(GameObject::MakeDetached(std::move(name)));
    return *assets_.back();
}

// Forgets the template name first, so the next TemplateObject call builds it anew instead of
// returning a freed object.
void Runtime::ReleaseAsset(GameObject& object) {
    for (auto it = templates_.begin(); it != templates_.end(); ++it) {
        if (it->second == &object) {
            templates_.erase(it);
            break;
        }
    }
    for (auto it = assets_.begin(); it != assets_.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            assets_.erase(it);
            return;
        }
    }
}

// Works on handles gathered beforehand, so a callback may destroy or disable other components.
// Unlike ForEachEnabled, it also reaches components that have not started.
void Runtime::Notify(const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> targets;
    for (Component* c : enabled_) {
        if (c != nullptr) targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        if (Component* c = ref.Get()) call(*c);
    }
}

void Runtime::SendPause(bool paused) {
    Notify([paused](Component& c) { Lifecycle::CallPause(c, paused); });
    Application::pauseChanged().Emit(paused);
}

void Runtime::SendFocus(bool focused) {
    Notify([focused](Component& c) { Lifecycle::CallFocus(c, focused); });
    Application::focusChanged().Emit(focused);
}

void Runtime::Quit() {
    if (quitSent_) return;
    // Set before the callbacks, so a Quit called from one of them returns at once; running_ stays
    // true until the notifications are sent.
    quitSent_ = true;
    Notify([](Component& c) { Lifecycle::CallQuit(c); });
    Application::quitting().Emit();
    running_ = false;
}

void Runtime::DestroyAll() {
    // Objects made while the persistent scene goes land in the active one: pass again.
    for (int pass = 0; pass < kTeardownPasses; ++pass) {
        if (active_->rootCount() == 0 && persistent_->rootCount() == 0) break;
        DestroyRoots(*active_);
        DestroyRoots(*persistent_);
    }
    // The names go first, as they point into assets_, which is then emptied from the back, newest
    // object first.
    templates_.clear();
    while (!assets_.empty()) assets_.pop_back();
    pendingDestroy_.clear();
    pendingStart_.clear();
}

}  // namespace engine
