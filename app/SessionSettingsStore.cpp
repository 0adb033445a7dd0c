/*
 * Wraps a settings store and remembers what each key held when the session first touched it.
 * Single-key calls go through Touch before they reach the inner store, so initial_ gathers the
 * starting values, absent ones included. InitialValues turns those into JSON that FromJson can
 * load again, while HashInto walks the same keys but reads their present values.
 */
#include "app/SessionSettingsStore.h"

#include <bit>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/settings/MemorySettingsStore.h"

namespace app {

// A null store is replaced by an empty one in memory, so later calls can use inner_ unchecked.
SessionSettingsStore::SessionSettingsStore(std::unique_ptr<engine::SettingsStore> inner)
    : inner_(inner ? std::move(inner) : std::make_unique<engine::MemorySettingsStore>()) {}

std::unique_ptr<SessionSettingsStore> SessionSettingsStore::FromJson(const nlohmann::json& values) {
    auto memory = std::make_unique<engine::MemorySettingsStore>();
    if (values.is_object()) {
        for (const auto& [key, entry] : values.items()) {
            // The tag decides the type, not the number: {"float": 3} is stored as a float, {"int":
            // 3} as an int.
            if (entry.is_object() && entry.contains("int") && entry["int"].is_number_integer()) {
                memory->Write(key, entry["int"].get<int>());
            } else if (entry.is_object() && entry.contains("float") && entry["float"].is_number()) {
                memory->Write(key, entry["float"].get<float>());
            } else if (entry.is_object() && entry.contains("string") &&
                       entry["string"].is_string()) {
                memory->Write(key, entry["string"].get<std::string>());
            } else {
                engine::Log::Warning("replay: stored value '" + key +
                                     "' has no int, float or string; left out");
            }
        }
    }
    return std::make_unique<SessionSettingsStore>(std::move(memory));
}

// Must run before the inner store changes. Only the first call for a key counts: 3 overwritten by
// 5 and then 7 stays noted as 3.
void SessionSettingsStore::Touch(std::string_view key) const {
    if (initial_.find(key) == initial_.end()) initial_.emplace(std::string(key), inner_->Read(key));
}

nlohmann::json SessionSettingsStore::InitialValues() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : initial_) {
        // A key that had no value is left out, so a replay finds it missing too.
        if (!value) continue;
        if (const int* i = std::get_if<int>(&*value)) values[key] = {{"int", *i}};
        if (const float* f = std::get_if<float>(&*value)) values[key] = {{"float", *f}};
        if (const auto* s = std::get_if<std::string>(&*value)) values[key] = {{"string", *s}};
    }
    return values;
}

void SessionSettingsStore::HashInto(engine::StateHasher& hasher) const {
    for (const auto& [key, ignored] : initial_) {
        auto value = inner_->Read(key);
        if (!value) continue;
        hasher.Add(key);
        // The type goes in as well: int 0 and float 0.0 would otherwise add the same number.
        hasher.Add(static_cast<int64_t>(value->index()));
        // Stored values are exact: floats by their bits.
        if (const int* i = std::get_if<int>(&*value)) hasher.Add(static_cast<int64_t>(*i));
        if (const float* f = std::get_if<float>(&*value)) {
            hasher.Add(static_cast<int64_t>(std::bit_cast<uint32_t>(*f)));
        }
        if (const auto* s = std::get_if<std::string>(&*value)) hasher.Add(*s);
    }
}

// Asking counts as a touch, since the answer depends on what is stored.
bool SessionSettingsStore::HasKey(std::string_view key) const {
    Touch(key);
    return inner_->HasKey(key);
}

void SessionSettingsStore::DeleteKey(std::string_view key) {
    Touch(key);
    inner_->DeleteKey(key);
}

void SessionSettingsStore::DeleteAll() {
    // Keys touched later start from nothing, in the session and in its replay alike.
    inner_->DeleteAll();
}

std::optional<engine::SettingValue> SessionSettingsStore::Read(std::string_view key) const {
    Touch(key);
    return inner_->Read(key);
}

void SessionSettingsStore::Write(std::string_view key, engine::SettingValue value) {
    Touch(key);
    inner_->Write(key, std::move(value));
}

}  // namespace app
