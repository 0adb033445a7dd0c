/*
 * Keeps settings in an ordered map whose transparent comparator lets a string_view be looked up
 * without building a std::string.
 */
#include "engine/settings/MemorySettingsStore.h"

#include <utility>

namespace engine {

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() {
    values_.clear();
}

std::optional<SettingValue> MemorySettingsStore::Read(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Only a new key is copied into a std::string; an existing key keeps its node and has its value
// replaced.
void MemorySettingsStore::Write(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace engine
