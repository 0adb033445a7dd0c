/*
 * Keeps the list of loadable scenes as a service of the current runtime, so a new runtime starts
 * with none. Lookups return copies, which later registrations do not change, and without a runtime
 * they find nothing.
 */
#include "engine/core/SceneRegistry.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

struct SceneList {
    std::vector<SceneEntry> entries;
};

// The current runtime's list; null without a runtime, which has nothing to load scenes into.
const std::vector<SceneEntry>* Entries() {
    SceneList* list = FindService<SceneList>();
    return list != nullptr ? &list->entries : nullptr;
}

std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

void SceneRegistry::Register(SceneEntry entry) {
    if (Runtime::Current() == nullptr) {
        Log::Error("Scene '" + entry.name +
                   "' was registered before any runtime exists; create the runtime first");
        return;
    }
    auto& entries = Service<SceneList>().entries;
    // A scene registered again under the same name replaces the earlier entry in place, keeping
    // its position in the search order.
    for (auto& e : entries) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

// Exact names and paths are tried over the whole list before file stems, so a scene named "Cave"
// wins over an earlier one that merely has the path "levels/Cave.scene".
std::optional<SceneEntry> SceneRegistry::Find(const std::string& key) {
    const auto* entries = Entries();
    if (entries == nullptr) return std::nullopt;
    for (const auto& e : *entries) {
        if (e.name == key || e.path == key) return e;
    }
    for (const auto& e : *entries) {
        if (!e.path.empty() && Stem(e.path) == key) return e;
    }
    return std::nullopt;
}

std::optional<SceneEntry> SceneRegistry::FindByIndex(int buildIndex) {
    const auto* entries = Entries();
    if (entries == nullptr) return std::nullopt;
    for (const auto& e : *entries) {
        if (e.buildIndex == buildIndex) return e;
    }
    return std::nullopt;
}

std::vector<SceneEntry> SceneRegistry::All() {
    const auto* entries = Entries();
    return entries != nullptr ? *entries : std::vector<SceneEntry>{};
}

void SceneRegistry::Clear() {
    if (SceneList* list = FindService<SceneList>()) list->entries.clear();
}

}  // namespace engine
