#pragma once

namespace publisher_sdk {

/// Registers the analytics layer's start-up hooks with the current runtime, once per runtime:
/// ZorvanMain.Init before the first scene; after it, the analytics switches and the senders of
/// the play-time and retention messages. The program calls this beside
/// RegisterSdkCoreStartupHooks, before it runs the phases.
void RegisterAnalyticsStartupHooks();

}  // namespace publisher_sdk
