#pragma once

#include <string>

namespace content {

namespace catalogue {
struct CatalogueData;
}

inline constexpr const char* kStartScene = "Start";

/// How the start scene hands over to the home screen.
struct StartSettings {
    /// Real seconds before the load starts, so the loading screen is seen settling in.
    float delay = 0.5f;
    /// Minimum real seconds of loading screen from the load's start.
    float duration = 2.5f;
    std::string next = "Home";
};

/// Registers "Start" (build index 0): the persistent services, then the home screen behind the
/// loading screen.
void RegisterStart();
void BuildStart(const StartSettings& settings = {});

/// Builds the persistent services (catalogue owner, ads facade, remote configuration, sound,
/// menu manager, the startup loader with its loading screen) unless they exist already, so a
/// scene started on its own works as it does after "Start".
void EnsurePersistentServices();

/// The catalogue the persistent services were built with; null before.
const catalogue::CatalogueData* ShellCatalogue();

}  // namespace content
