#pragma once

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

/// The lifecycle transitions of components, in one place so every path (activation, enabling,
/// adding, building a scene, destroying) runs them in the same order.
class Lifecycle {
public:
    /// A component was just attached: awaken and enable it if its object is live.
    static void Attached(Component& component);
    /// The object became active in the hierarchy (or its scene finished building).
    static void ActivateTree(GameObject& object);
    /// The object stopped being active in the hierarchy: disable and stop its routines.
    static void DeactivateTree(GameObject& object);
    static void SetEnabled(Component& component, bool enabled);
    /// Runs OnDisable and OnDestroy for the subtree, then frees it.
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    /// Whether an object takes part in the lifecycle: in a scene that is not being built.
    static bool IsLive(const GameObject& object);

    static void CallStart(Component& component);
    static void CallFixedUpdate(Component& component);
    static void CallUpdate(Component& component);
    static void CallLateUpdate(Component& component);
    static void CallPause(Component& component, bool paused);
    static void CallFocus(Component& component, bool focused);
    static void CallQuit(Component& component);
    static bool HasStarted(const Component& component);

private:
    static void Awaken(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    /// Each returns whether it found anything to do.
    static bool DisableSubtree(GameObject& object);
    static bool RunOnDestroy(GameObject& object);
};

}  // namespace engine::detail
