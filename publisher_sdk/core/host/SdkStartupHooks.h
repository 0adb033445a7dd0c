#pragma once

namespace publisher_sdk {

/// Registers the SDK core's start-up hooks with the current runtime, once per runtime: the data
/// folder and device facts before the splash screen; the pumps (which create the persistent host
/// object), player data, play time and retention after the first scene. The program calls this
/// once its runtime exists, before it runs the phases.
void RegisterSdkCoreStartupHooks();

}  // namespace publisher_sdk
