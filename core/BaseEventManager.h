#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/EventDelegate.h"
#include "core/TypeName.h"
#include "engine/core/Action.h"

namespace core {

/// Listeners by exact payload class, in registration order. Main thread only.
class BaseEventManager {
public:
    BaseEventManager() = default;
    virtual ~BaseEventManager() = default;
    BaseEventManager(const BaseEventManager&) = delete;
    BaseEventManager& operator=(const BaseEventManager&) = delete;

    /// At this level the flag is ignored.
    template <class T>
    void AddListener(const EventDelegate<T>& eventDelegate, bool IsDontDestroyOnLoad = false) {
        (void)IsDontDestroyOnLoad;
        AddWrapped(typeid(T), eventDelegate.Key(), Wrap(eventDelegate));
    }
    /// At this level the callback is not touched.
    template <class T>
    void AddListener(const EventDelegate<T>& eventDelegate, engine::Action<>& onDestroy) {
        (void)onDestroy;
        AddListener(eventDelegate, false);
    }
    template <class T>
    void RemoveListener(const EventDelegate<T>& eventDelegate) {
        RemoveWrapped(typeid(T), eventDelegate.Key(), ShortTypeName<T>());
    }
    template <class T>
    bool IsListenerRegistered(const EventDelegate<T>& eventDelegate) const {
        return delegateLookUpGroup.count(eventDelegate.Key()) > 0;
    }

    /// Calls the listeners of the payload's exact class; a listener's error propagates and the
    /// rest are not called.
    virtual void TriggerEvent(const IEventParameterBase& eventParam);
    virtual void RemoveAllListeners();
    virtual void Log(const std::string& message);

protected:
    using Wrapper = std::function<void(const IEventParameterBase&)>;
    struct Entry {
        DelegateKey key;
        Wrapper call;
    };

    template <class T>
    static Wrapper Wrap(const EventDelegate<T>& d) {
        return [d](const IEventParameterBase& payload) {
            if (typeid(payload) != typeid(T)) throw std::bad_cast();
            d(static_cast<const T&>(payload));
        };
    }
    /// Copy-on-write: a dispatch holds the list it started with while listeners change it.
    using EntryList = std::shared_ptr<const std::vector<Entry>>;

    void AddWrapped(const std::type_info& type, const DelegateKey& key, Wrapper wrapper);
    void RemoveWrapped(const std::type_info& type, const DelegateKey& key,
                       const std::string& typeName);

    std::unordered_map<std::type_index, EntryList> delegateExecuteGroup;
    std::unordered_map<DelegateKey, Wrapper, DelegateKeyHash> delegateLookUpGroup;
};

/// Holds the listeners that survive scene unloads.
class DontDestroyEventManager : public BaseEventManager {};

}  // namespace core
