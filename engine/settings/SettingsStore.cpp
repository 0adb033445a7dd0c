/*
 * Typed getters and setters built on the virtual Read and Write, so type handling is the same
 * whatever the backend. A getter yields the default both for an absent key and for a value of
 * another type: a stored int 5 read with GetFloat is not converted.
 */
#include "engine/settings/SettingsStore.h"

#include <utility>

namespace engine {

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto value = Read(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto value = Read(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    Write(key, std::move(value));
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
    auto value = Read(key);
    // Non-const, unlike the pointers above, so the string can be moved out of the local copy.
    std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    return stored ? std::move(*stored) : std::move(defaultValue);
}

}  // namespace engine
