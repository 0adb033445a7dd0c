#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/settings/SettingsStore.h"

namespace engine {

/// The settings store game code uses: the current runtime's, which a runtime must exist for.
/// Main thread only. Until a store is installed, values go to an in-memory one.
class Settings {
public:
    /// Installs into the current runtime; returns the store installed before, or null.
    static std::unique_ptr<SettingsStore> Use(std::unique_ptr<SettingsStore> store);
    static SettingsStore& Store();

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string value) {
        Store().SetString(key, std::move(value));
    }
    static std::string GetString(std::string_view key, std::string defaultValue = "") {
        return Store().GetString(key, std::move(defaultValue));
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }

    /// $MIXSIP_DATA_DIR/settings.db, else $XDG_DATA_HOME/mixsip/settings.db, else
    /// $HOME/.local/share/mixsip/settings.db.
    static std::filesystem::path DefaultFile();
};

}  // namespace engine
