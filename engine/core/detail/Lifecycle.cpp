/*
 * Moves components through awoken, enabled, started and destroyed states, with flags on the
 * component that keep a transition from being repeated. Attaching and activating lead to Awaken
 * and then Enable, which queues the start and registers for frame callbacks. Callbacks may add or
 * destroy objects, so the tree walks go over snapshots of references and test them again after
 * each call. Destruction disables the subtree, runs OnDestroy, repeats while there was something
 * to do, and then removes the object from its owner.
 */
#include "engine/core/detail/Lifecycle.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine::detail {

namespace {

// Passes over a dying subtree while its callbacks keep adding to it.
constexpr int kTeardownPasses = 8;

// A failing callback is logged and the frame goes on, as in any engine.
template <class F>
void Guarded(Component& c, const char* what, F&& call) {
    // An exception ends here, so the caller goes on as if the callback had returned: a component
    // whose Awake throws stays marked as awoken and can still be enabled.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of '" + c.name() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + " of '" + c.name() + "'");
    }
}

// A snapshot, because a callback that adds or removes components would invalidate iterators into
// the live vector. Components added during a walk are not in it.
std::vector<Ref<Component>> ComponentRefs(const GameObject& o) {
    std::vector<Ref<Component>> refs;
    refs.reserve(o.components().size());
    for (const auto& c : o.components()) refs.emplace_back(c.get());
    return refs;
}

std::vector<Ref<GameObject>> ChildRefs(const GameObject& o) {
    std::vector<Ref<GameObject>> refs;
    refs.reserve(o.children().size());
    for (const auto& c : o.children()) refs.emplace_back(c.get());
    return refs;
}

}  // namespace

bool Lifecycle::IsLive(const GameObject& o) {
    // An object outside a scene is not live, so attaching a component to it runs no callbacks.
    return o.scene() != nullptr && !o.scene()->IsBuilding() && Runtime::Current() != nullptr;
}

void Lifecycle::Awaken(Component& c) {
    // Set before the call, so an activation triggered from inside Awake does not run Awake again.
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
}

void Lifecycle::Enable(Component& c) {
    c.onEnabled_ = true;
    // Transforms only carry the flag: they are not registered or queued and get no OnEnable.
    if (c.isTransform_) return;
    Runtime& rt = Runtime::Get();
    if (c.wantsFrameCallbacks_) rt.RegisterEnabled(c);
    // CallStart sets started_, so enabling a component again after its start does not queue
    // another one.
    if (!c.started_) rt.QueueStart(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    // Cleared before OnDisable runs, so a nested request to disable finds nothing left to do.
    c.onEnabled_ = false;
    if (c.isTransform_) return;
    Runtime::Get().UnregisterEnabled(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::Attached(Component& c) {
    GameObject& o = c.gameObject();
    if (!IsLive(o) || !o.activeInHierarchy()) return;
    Ref<Component> self(c);
    Awaken(c);
    // Awake may have destroyed or disabled the component, deactivated its object, or already
    // caused it to be enabled, so every condition is tested after the call.
    if (self && c.enabled_ && !c.destroyed_ && o.activeInHierarchy() && !c.onEnabled_) Enable(c);
}

void Lifecycle::ActivateTree(GameObject& o) {
    if (!IsLive(o)) return;
    Ref<GameObject> self(o);
    // Each component gets Awake and OnEnable before the next one gets Awake, and an object's
    // components come before its children. The walk stops once a callback deactivates or frees the
    // object.
    for (auto& ref : ComponentRefs(o)) {
        if (!self || !o.activeInHierarchy()) return;
        Component* c = ref.Get();
        if (c == nullptr || c->destroyed_) continue;
        if (!c->awoken_) Awaken(*c);
        if (ref && c->enabled_ && !c->onEnabled_ && !c->destroyed_ && o.activeInHierarchy()) {
            Enable(*c);
        }
    }
    if (!self) return;
    for (auto& child : ChildRefs(o)) {
        if (!self || !o.activeInHierarchy()) return;
        if (child && child->activeSelf()) ActivateTree(*child);
    }
}

void Lifecycle::DeactivateTree(GameObject& o) {
    if (!IsLive(o)) return;
    Ref<GameObject> self(o);
    Runtime& rt = Runtime::Get();
    for (auto& ref : ComponentRefs(o)) {
        if (!self) return;
        Component* c = ref.Get();
        if (c == nullptr) continue;
        if (c->onEnabled_) Disable(*c);
        // Stops routines of disabled components too. SetEnabled, in contrast, leaves routines
        // running when it disables a component.
        if (ref) rt.routines().StopAll(*c);
    }
    if (!self) return;
    for (auto& child : ChildRefs(o)) {
        if (!self) return;
        if (child && child->activeSelf()) DeactivateTree(*child);
    }
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    GameObject& o = c.gameObject();
    // Outside a live, active object only the flag changes; ActivateTree reads it when the object
    // becomes active.
    if (!IsLive(o) || !o.activeInHierarchy() || c.destroyed_) return;
    if (enabled && !c.onEnabled_) {
        if (!c.awoken_) Awaken(c);
        Enable(c);
    } else if (!enabled && c.onEnabled_) {
        Disable(c);
    }
}

// Unlike DeactivateTree, this also enters inactive children and does not need a live scene, since
// teardown has to reach the whole subtree.
bool Lifecycle::DisableSubtree(GameObject& o) {
    Ref<GameObject> self(o);
    Runtime* rt = Runtime::Current();
    bool changed = false;
    for (auto& ref : ComponentRefs(o)) {
        if (!self) return changed;
        Component* c = ref.Get();
        if (c == nullptr || !c->onEnabled_) continue;
        changed = true;
        Disable(*c);
        if (ref && rt != nullptr) rt->routines().StopAll(*c);
    }
    for (auto& child : ChildRefs(o)) {
        if (!self) return changed;
        // The call stands left of the || on purpose: the other way round, an earlier change would
        // short-circuit it and leave this child enabled.
        if (child) changed = DisableSubtree(*child) || changed;
    }
    return changed;
}

bool Lifecycle::RunOnDestroy(GameObject& o) {
    Ref<GameObject> self(o);
    Runtime* rt = Runtime::Current();
    bool changed = false;
    for (auto& ref : ComponentRefs(o)) {
        Component* c = ref.Get();
        if (c == nullptr || c->destroyed_) continue;
        changed = true;
        // Enabled since the subtree was disabled (made by a callback of this teardown).
        if (c->onEnabled_) Disable(*c);
        if (!ref || c->destroyed_) continue;
        // Set before OnDestroy, so destroying the component from its own callback returns early
        // and later passes skip it. A component that was never awoken is marked without getting
        // OnDestroy.
        c->destroyed_ = true;
        if (rt != nullptr) {
            rt->routines().StopAll(*c);
            rt->routines().CancelInvoke(*c, nullptr);
        }
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (!self) return changed;
    for (auto& child : ChildRefs(o)) {
        if (child) changed = RunOnDestroy(*child) || changed;
    }
    return changed;
}

void Lifecycle::DestroyObjectNow(GameObject& o) {
    if (o.destroying_) return;  // asked again from one of its own callbacks
    Ref<GameObject> self(o);
    o.destroying_ = true;
    o.pendingDestroy_ = true;
    // The whole subtree is disabled, then destroyed. Callbacks may add components or children to
    // it meanwhile: they are torn down in further passes, so nothing is freed while it is still
    // in the runtime's lists.
    for (int pass = 0; pass < kTeardownPasses; ++pass) {
        bool changed = DisableSubtree(o);
        // A callback may have freed this object, for example by destroying its parent, and then o
        // must not be touched.
        if (!self) return;
        changed = RunOnDestroy(o) || changed;
        if (!self) return;
        // Destroyed components are not counted again. With one component and quiet callbacks, the
        // first pass reports a change, the second finds nothing and the loop ends.
        if (!changed) break;
    }

    // Free the subtree by removing it from whoever owns it.
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (o.parent_ != nullptr) {
        owner = &o.parent_->children_;
    } else if (o.scene_ != nullptr) {
        owner = &o.scene_->roots_;
    }
    // With neither parent nor scene there is no list to erase from, so the object is handed to the
    // runtime.
    if (owner == nullptr) {
        if (Runtime* rt = Runtime::Current()) rt->ReleaseAsset(o);
        return;
    }
    for (auto it = owner->begin(); it != owner->end(); ++it) {
        if (it->get() == &o) {
            // Moved out first so that the destructor runs after the erase, when the list is
            // consistent again, and not while its elements are being shifted.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            owner->erase(it);
            return;
        }
    }
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    GameObject& o = c.gameObject();
    Ref<Component> self(c);
    if (c.onEnabled_) Disable(c);
    // OnDisable may have destroyed the component already.
    if (!self) return;
    c.destroyed_ = true;
    if (Runtime* rt = Runtime::Current()) {
        rt->routines().StopAll(c);
        rt->routines().CancelInvoke(c, nullptr);
    }
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    auto& list = o.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Taken out before the erase for the same reason as in DestroyObjectNow.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void Lifecycle::CallStart(Component& c) {
    // Set before the call, so a Start that throws is still counted as done.
    c.started_ = true;
    Guarded(c, "Start", [&] { c.Start(); });
}
void Lifecycle::CallFixedUpdate(Component& c) {
    Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
}
void Lifecycle::CallUpdate(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}
void Lifecycle::CallLateUpdate(Component& c) {
    Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
}
void Lifecycle::CallPause(Component& c, bool paused) {
    Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}
void Lifecycle::CallFocus(Component& c, bool focused) {
    Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
}
void Lifecycle::CallQuit(Component& c) {
    Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
}
bool Lifecycle::HasStarted(const Component& c) {
    return c.started_;
}

}  // namespace engine::detail
