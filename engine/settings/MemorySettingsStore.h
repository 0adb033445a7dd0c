#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/settings/SettingsStore.h"

namespace engine {

/// Keeps values for the life of the object only; for tests and as a fallback.
class MemorySettingsStore : public SettingsStore {
public:
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

    std::optional<SettingValue> Read(std::string_view key) const override;
    void Write(std::string_view key, SettingValue value) override;

private:
    std::map<std::string, SettingValue, std::less<>> values_;
};

}  // namespace engine
