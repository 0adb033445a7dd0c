/*
 * Stores named assets behind one mutex, each as an untyped pointer with its type index and,
 * optionally, a maker. The typed templates of the header funnel into Put, Get, HasOfType and
 * Subscribe here. An asset put directly is announced at once, while one with a maker is built and
 * announced by the first Get that succeeds in making it. Every lookup that expects a type compares
 * the stored index before the pointer is handed out for casting.
 */
#include "engine/assets/AssetRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

// While `asset` is null and `maker` is set, the asset has yet to be made; the maker stays in the
// entry after it has run.
struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
    std::function<std::shared_ptr<void>()> maker;
};

struct Registry {
    // Recursive because Get runs a maker with the lock held, and that maker may register or find
    // other assets on the same thread.
    std::recursive_mutex mutex;
    std::map<std::string, Entry> entries;
    Signal<const std::string&, std::type_index, const std::shared_ptr<void>&> available;
};

// Slots run outside the lock, so they may use the registry and other threads are not held up.
void Announce(Registry& registry, const std::string& name, std::type_index type,
              const std::shared_ptr<void>& asset) {
    if (asset != nullptr) registry.available.Emit(name, type, asset);
}

// The demangled text is allocated with malloc, so it is copied and then freed. When demangling
// fails the raw type name is used, and freeing null does nothing.
std::string TypeName(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : type.name();
    std::free(readable);
    return name;
}

}  // namespace

void AssetRegistry::Put(const std::string& name, std::type_index type, std::shared_ptr<void> asset,
                        ErasedMaker maker) {
    if (Runtime::Current() == nullptr) {
        Log::Error("Asset '" + name + "' was registered before any runtime exists; ignored");
        return;
    }
    if (name.empty()) {
        Log::Error("An asset of type " + TypeName(type) +
                   " was registered without a name; ignored");
        return;
    }
    // A maker registers with a null asset, so only the lack of both counts as empty.
    if (asset == nullptr && !maker) {
        Log::Warning("Asset '" + name + "' was registered empty; ignored");
        return;
    }
    // Declared outside the locked block so that the old asset's last reference, if this is it, is
    // dropped after the lock is released and its destructor does not run under it.
    std::shared_ptr<void> replaced;
    Registry& registry = Service<Registry>();
    // Copied because `asset` is moved into the entry below. It is null for a maker, and Announce
    // then emits nothing.
    const std::shared_ptr<void> announced = asset;
    {
        std::lock_guard<std::recursive_mutex> lock(registry.mutex);
        Entry& entry = registry.entries[name];
        replaced = std::move(entry.asset);
        // The type is overwritten along with the asset, so a name can change type when it is
        // registered again.
        entry = Entry{type, std::move(asset), std::move(maker)};
    }
    Announce(registry, name, type, announced);
}

std::shared_ptr<void> AssetRegistry::Get(const std::string& name, std::type_index type,
                                         bool logMiss) {
    Registry* registry = FindService<Registry>();
    if (registry == nullptr) {
        if (logMiss) Log::Warning("Asset '" + name + "' is not registered");
        return nullptr;
    }
    std::unique_lock<std::recursive_mutex> lock(registry->mutex);
    auto it = registry->entries.find(name);
    if (it == registry->entries.end()) {
        if (logMiss) Log::Warning("Asset '" + name + "' is not registered");
        return nullptr;
    }
    // The match must be exact, with no lookup by base class, because the caller casts the void
    // pointer straight back to the type it asked for.
    if (it->second.type != type) {
        if (logMiss) {
            Log::Warning("Asset '" + name + "' is a " + TypeName(it->second.type) + ", not a " +
                         TypeName(type));
        }
        return nullptr;
    }
    if (it->second.asset == nullptr && it->second.maker) {
        // Copied first: the maker may register other assets, which can move this entry's storage.
        auto maker = it->second.maker;
        std::shared_ptr<void> made = maker();
        // Looked up again because the maker may have removed or replaced this very entry while it
        // ran.
        it = registry->entries.find(name);
        if (made == nullptr) {
            Log::Warning("Asset '" + name + "' could not be made");
            return nullptr;
        }
        // The result is kept only if the name still exists with the same type; the caller receives
        // it either way. Once it is stored, later calls skip the maker.
        if (it != registry->entries.end() && it->second.type == type) it->second.asset = made;
        lock.unlock();
        Announce(*registry, name, type, made);
        return made;
    }
    return it->second.asset;
}

bool AssetRegistry::HasOfType(const std::string& name, std::type_index type) {
    Registry* registry = FindService<Registry>();
    if (registry == nullptr) return false;
    std::lock_guard<std::recursive_mutex> lock(registry->mutex);
    auto it = registry->entries.find(name);
    // Compares types only, so asking does not run a maker.
    return it != registry->entries.end() && it->second.type == type;
}

Connection AssetRegistry::Subscribe(std::type_index type, ErasedSlot slot) {
    if (Runtime::Current() == nullptr) {
        Log::Error("Asset notifications were asked for before any runtime exists; ignored");
        return {};
    }
    // One signal serves every type, so each subscriber is wrapped in a filter on the type index.
    // The wrapped slot can then cast the pointer without checking it.
    return Service<Registry>().available.Connect(
        [type, slot = std::move(slot)](const std::string& name, std::type_index made,
                                       const std::shared_ptr<void>& asset) {
            if (made == type) slot(name, asset);
        });
}

bool AssetRegistry::Contains(const std::string& name) {
    Registry* registry = FindService<Registry>();
    if (registry == nullptr) return false;
    std::lock_guard<std::recursive_mutex> lock(registry->mutex);
    return registry->entries.count(name) > 0;
}

bool AssetRegistry::Remove(const std::string& name) {
    Registry* registry = FindService<Registry>();
    if (registry == nullptr) return false;
    // Declared before the lock, so it is destroyed after it: the asset is released once the mutex
    // is free.
    Entry doomed;
    std::lock_guard<std::recursive_mutex> lock(registry->mutex);
    auto it = registry->entries.find(name);
    if (it == registry->entries.end()) return false;
    doomed = std::move(it->second);
    registry->entries.erase(it);
    return true;
}

std::vector<std::string> AssetRegistry::Names() {
    std::vector<std::string> names;
    Registry* registry = FindService<Registry>();
    if (registry == nullptr) return names;
    std::lock_guard<std::recursive_mutex> lock(registry->mutex);
    // The map iterates in key order, which is what makes the result sorted.
    for (const auto& [name, entry] : registry->entries) names.push_back(name);
    return names;
}

}  // namespace engine
