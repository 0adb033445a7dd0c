#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Routine;
struct Collision2D;

namespace detail {
class Lifecycle;
class Cloning;
}  // namespace detail

/// Handle of a started routine, for stopping it.
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Base of everything attached to a GameObject. Lifecycle: Awake (created) -> OnEnable -> Start
/// (before its first frame) -> FixedUpdate / Update / LateUpdate -> OnDisable -> OnDestroy.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines belong to the component that starts them and stop when it is destroyed or its
    // object deactivated. Starting one on an inactive object logs an error and does nothing.
    // Callers include "engine/routine/Routine.h" to make one.
    RoutineHandle StartCoroutine(Routine&& routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Named delayed calls in game time; cancelled when the component is destroyed.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// For components that hold data or only react to notifications: they still get Start, but no
    /// FixedUpdate, Update, LateUpdate or application notifications, which saves a call per frame
    /// for each of the thousands of liquid particles' parts. Call it in the constructor.
    void SkipFrameCallbacks() { wantsFrameCallbacks_ = false; }

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

public:
    // Physics notifications, delivered after the step to the components of both objects.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class detail::Cloning;
    friend class detail::Lifecycle;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnabled_ = false;    // OnEnable called and OnDisable not yet
    bool destroyed_ = false;    // OnDestroy called or pending removal
    bool isTransform_ = false;  // takes no part in frame callbacks
    bool wantsFrameCallbacks_ = true;
    int updateSlot_ = -1;  // index in the runtime's list of enabled components
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
