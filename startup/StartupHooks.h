#pragma once

namespace startup {

/// Registers the start-up hooks of this subsystem with the current runtime.
void RegisterStartupHooks();

}  // namespace startup
