#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace core {

/// Base of the studio's components: others append to these callbacks to hear about the
/// component's destruction or disabling (the event bus unsubscribes listeners this way).
class BaseComponent : public engine::Component {
public:
    BaseComponent() = default;
    /// A copy has handlers of its own, none yet.
    BaseComponent(const BaseComponent& other)
        : engine::Component(other),
          OnSceneObjectDestroy(other.OnSceneObjectDestroy),
          OnSceneObjectDisable(other.OnSceneObjectDisable) {}
    /// A component that never became active gets no OnDestroy: its destroy callback fires here,
    /// so whoever subscribed (the bus) lets go of it before it is freed.
    ~BaseComponent() override;

    engine::Action<> OnSceneObjectDestroy;
    engine::Action<> OnSceneObjectDisable;

protected:
    /// Subclasses with a destruction step of their own call this so the callback still fires.
    void OnDestroy() override { FireDestroy(); }
    void OnDisable() override { OnSceneObjectDisable.Invoke(); }

private:
    void FireDestroy();
    bool destroyFired_ = false;
};

}  // namespace core
