#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One stored value; the alternative held is the key's type.
using SettingValue = std::variant<int, float, std::string>;

/// Key-value store of ints, floats and strings for player state. A key holds one type at a time:
/// writing another type replaces it, and reading it as a different type gives the default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string defaultValue = "") const;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Stores commit each write as it is made; this only retries writes that could not be.
    virtual void Save() = 0;

    /// Untyped access, for moving values between stores.
    virtual std::optional<SettingValue> Read(std::string_view key) const = 0;
    virtual void Write(std::string_view key, SettingValue value) = 0;
};

}  // namespace engine
