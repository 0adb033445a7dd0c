#pragma once

namespace engine {

/// A subsystem the runtime owns (input, physics, rendering). It takes part in the frame through
/// the phases it registers with (`Runtime::phases()`), not through this class.
class RuntimeSystem {
public:
    RuntimeSystem() = default;
    RuntimeSystem(const RuntimeSystem&) = delete;
    RuntimeSystem& operator=(const RuntimeSystem&) = delete;
    virtual ~RuntimeSystem() = default;
};

}  // namespace engine
