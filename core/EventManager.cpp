/*
 * Layers a persistent listener store over the scene-scoped one inherited from the base: an event
 * passes through both, while a scene unload empties just the inherited one. The constructor
 * subscribes to the unload signal, so this clearing begins once Instance() has first built the
 * bus.
 */
#include "core/EventManager.h"

#include "core/HLog.h"
#include "engine/core/SceneManager.h"

namespace core {

EventManager& EventManager::Instance() {
    engine::ServiceTable& services = engine::Runtime::Get().services();
    if (EventManager* bus = services.Find<EventManager>()) return *bus;
    return services.Set(std::unique_ptr<EventManager>(new EventManager()));
}

EventManager::EventManager() {
    sceneUnloadedConnection =
        engine::SceneManager::sceneUnloaded().Connect([this](engine::Scene&) { SceneUnLoaded(); });
}

void EventManager::TriggerEvent(const IEventParameterBase& eventParam) {
    BaseEventManager::TriggerEvent(eventParam);
    dontDestroyEventManager.TriggerEvent(eventParam);
}

void EventManager::RemoveAllListeners() {
    BaseEventManager::RemoveAllListeners();
    dontDestroyEventManager.RemoveAllListeners();
}

void EventManager::SceneUnLoaded() {
    HLog::Log("EVENT-MANAGER--Remove all events on unload scene");
    // The qualified call is needed: a virtual one would reach the override and drop the persistent
    // listeners too.
    BaseEventManager::RemoveAllListeners();
}

}  // namespace core
