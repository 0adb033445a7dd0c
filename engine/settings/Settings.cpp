#include "engine/settings/Settings.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/settings/MemorySettingsStore.h"

namespace engine {

namespace {

/// The current runtime's store, so a new runtime starts with settings of its own.
struct InstalledStore {
    std::unique_ptr<SettingsStore> store;
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::unique_ptr<SettingsStore> Settings::Use(std::unique_ptr<SettingsStore> store) {
    return std::exchange(Service<InstalledStore>().store, std::move(store));
}

SettingsStore& Settings::Store() {
    auto& store = Service<InstalledStore>().store;
    if (!store) store = std::make_unique<MemorySettingsStore>();
    return *store;
}

std::filesystem::path Settings::DefaultFile() {
    if (auto dataDir = Environment("MIXSIP_DATA_DIR"); !dataDir.empty()) {
        return std::filesystem::path(dataDir) / "settings.db";
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::filesystem::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute()) {
        return xdg / "mixsip" / "settings.db";
    }
    std::filesystem::path home = Environment("HOME");
    if (home.empty()) {
        Log::Warning("settings: HOME is not set; keeping settings under the current folder");
        home = std::filesystem::path(".");
    }
    return home / ".local" / "share" / "mixsip" / "settings.db";
}

}  // namespace engine
