#pragma once

#include "core/BaseEventManager.h"
#include "engine/core/Service.h"
#include "engine/core/Signal.h"

namespace core {

/// The global typed event bus: scene-scoped listeners (dropped whenever a scene is unloaded) and
/// persistent ones. One per runtime, made on first use. Main thread only.
class EventManager : public BaseEventManager {
public:
    static EventManager& Instance();

    template <class T>
    void AddListener(const EventDelegate<T>& eventDelegate, bool IsDontDestroyOnLoad = false) {
        if (IsDontDestroyOnLoad) {
            dontDestroyEventManager.AddListener(eventDelegate, true);
        } else {
            BaseEventManager::AddListener(eventDelegate, false);
        }
    }
    /// Registers scene-scoped and removes the listener when onDestroy fires.
    template <class T>
    void AddListener(const EventDelegate<T>& eventDelegate, engine::Action<>& onDestroy) {
        BaseEventManager::AddListener(eventDelegate, false);
        // Finds, never makes: the callback may fire while the runtime goes away.
        onDestroy += [eventDelegate] {
            if (auto* bus = engine::FindService<EventManager>()) bus->RemoveListener(eventDelegate);
        };
    }
    template <class T>
    void RemoveListener(const EventDelegate<T>& eventDelegate) {
        dontDestroyEventManager.RemoveListener(eventDelegate);
        BaseEventManager::RemoveListener(eventDelegate);
    }
    template <class T>
    bool IsListenerRegistered(const EventDelegate<T>& eventDelegate) const {
        return BaseEventManager::IsListenerRegistered(eventDelegate) ||
               dontDestroyEventManager.IsListenerRegistered(eventDelegate);
    }

    /// Scene-scoped listeners first, then persistent ones.
    void TriggerEvent(const IEventParameterBase& eventParam) override;
    void RemoveAllListeners() override;
    void SceneUnLoaded();

private:
    EventManager();

    DontDestroyEventManager dontDestroyEventManager;
    engine::Connection sceneUnloadedConnection;
};

}  // namespace core
