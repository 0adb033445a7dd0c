#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace core {

/// Base of the studio's components: others append to these callbacks to hear about the
/// component's destruction or disabling (the event bus unsubscribes listeners this way).
class BaseComponent : public engine::Component {
public:
    engine::Action<> OnSceneObjectDestroy;
    engine::Action<> OnSceneObjectDisable;

protected:
    /// Subclasses with a destruction step of their own call this so the callback still fires.
    void OnDestroy() override { OnSceneObjectDestroy.Invoke(); }
    void OnDisable() override { OnSceneObjectDisable.Invoke(); }
};

}  // namespace core
