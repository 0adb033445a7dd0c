#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/StateHash.h"
#include "engine/settings/SettingsStore.h"

namespace app {

/// The settings store of a recorded or replayed session, over the real one. It notes the value
/// each key had when the session first touched it, so a replay can start from exactly the
/// stored values the session saw, and it knows every key the session touched, for the hash.
class SessionSettingsStore : public engine::SettingsStore {
public:
    explicit SessionSettingsStore(std::unique_ptr<engine::SettingsStore> inner);
    /// A store holding only `values`, as a recording's start lists them: {"key": {"int": 3}}.
    /// Entries of no known type are skipped with a log line.
    static std::unique_ptr<SessionSettingsStore> FromJson(const nlohmann::json& values);

    /// The values the touched keys had before the session wrote them, in FromJson's form.
    nlohmann::json InitialValues() const;
    /// The touched keys, sorted, with their current values.
    void HashInto(engine::StateHasher& hasher) const;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override { inner_->Save(); }
    std::optional<engine::SettingValue> Read(std::string_view key) const override;
    void Write(std::string_view key, engine::SettingValue value) override;

private:
    void Touch(std::string_view key) const;

    std::unique_ptr<engine::SettingsStore> inner_;
    mutable std::map<std::string, std::optional<engine::SettingValue>, std::less<>> initial_;
};

}  // namespace app
