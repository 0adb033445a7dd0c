#pragma once

#include <filesystem>

namespace services {

/// Makes the current runtime's simulated vendors (analytics, remote configuration, consent,
/// attribution) on the main thread, scripts them from `scriptFile` when one is named, and
/// registers the services' start-up hook (the first-time tracker, before the splash screen).
/// Call once the runtime exists, before the start-up phases run.
void InstallSimulatedServices(const std::filesystem::path& scriptFile);

}  // namespace services
