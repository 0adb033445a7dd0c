#include "engine/core/SceneRegistry.h"

#include <filesystem>
#include <mutex>

namespace engine {

namespace {

std::vector<SceneEntry>& Entries() {
    static std::vector<SceneEntry> entries;
    return entries;
}

std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

void SceneRegistry::Register(SceneEntry entry) {
    auto& entries = Entries();
    for (auto& e : entries) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

std::optional<SceneEntry> SceneRegistry::Find(const std::string& key) {
    for (const auto& e : Entries()) {
        if (e.name == key || e.path == key) return e;
    }
    for (const auto& e : Entries()) {
        if (!e.path.empty() && Stem(e.path) == key) return e;
    }
    return std::nullopt;
}

std::optional<SceneEntry> SceneRegistry::FindByIndex(int buildIndex) {
    for (const auto& e : Entries()) {
        if (e.buildIndex == buildIndex) return e;
    }
    return std::nullopt;
}

std::vector<SceneEntry> SceneRegistry::All() {
    return Entries();
}

void SceneRegistry::Clear() {
    Entries().clear();
}

}  // namespace engine
