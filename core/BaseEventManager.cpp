/*
 * Stores listeners in two tables: lists by payload class, which dispatch walks, and a lookup by
 * key, which blocks double registration. Adding and removing swap in a changed copy of a list
 * instead of editing it, so a running dispatch is not disturbed.
 */
#include "core/BaseEventManager.h"

#include <algorithm>

namespace core {

void BaseEventManager::AddWrapped(const std::type_info& type, const DelegateKey& key,
                                  Wrapper wrapper) {
    if (delegateLookUpGroup.count(key) > 0) return;  // registered at most once per manager
    delegateLookUpGroup.emplace(key, wrapper);
    EntryList& list = delegateExecuteGroup[std::type_index(type)];
    auto grown =
        list ? std::make_shared<std::vector<Entry>>(*list) : std::make_shared<std::vector<Entry>>();
    grown->push_back({key, std::move(wrapper)});
    list = std::move(grown);
}

void BaseEventManager::RemoveWrapped(const std::type_info& type, const DelegateKey& key,
                                     const std::string& typeName) {
    if (delegateLookUpGroup.count(key) == 0) return;
    auto group = delegateExecuteGroup.find(std::type_index(type));
    if (group == delegateExecuteGroup.end()) return;  // the lookup entry stays
    auto entries = std::make_shared<std::vector<Entry>>(*group->second);
    entries->erase(std::remove_if(entries->begin(), entries->end(),
                                  [&](const Entry& e) { return e.key == key; }),
                   entries->end());
    if (entries->empty()) {
        // Dropping the empty list lets TriggerEvent return early for this class.
        delegateExecuteGroup.erase(group);
    } else {
        group->second = std::move(entries);
    }
    delegateLookUpGroup.erase(key);
    Log("EventManager - Remove listenner: " + typeName);
}

void BaseEventManager::TriggerEvent(const IEventParameterBase& eventParam) {
    // On a reference, typeid gives the object's real class, so listeners of a base payload class
    // do not hear derived payloads.
    auto group = delegateExecuteGroup.find(std::type_index(typeid(eventParam)));
    if (group == delegateExecuteGroup.end()) return;
    // Changes made by listeners take effect from the next dispatch.
    EntryList snapshot = group->second;
    // A listener removed during this loop is still called in it; the snapshot keeps the list alive
    // even after RemoveAllListeners.
    for (const Entry& e : *snapshot) e.call(eventParam);
}

void BaseEventManager::RemoveAllListeners() {
    delegateExecuteGroup.clear();
    delegateLookUpGroup.clear();
}

void BaseEventManager::Log(const std::string&) {}

}  // namespace core
