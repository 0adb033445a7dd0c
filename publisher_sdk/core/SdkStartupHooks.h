#pragma once

namespace publisher_sdk {

/// Registers the SDK core's start-up hooks with the engine, once: the data folder and device
/// facts before the splash screen; the pumps, player data, play time and retention after the
/// first scene. The program calls this before it runs the phases.
void RegisterSdkCoreStartupHooks();

}  // namespace publisher_sdk
