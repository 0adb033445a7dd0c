#pragma once

namespace publisher_sdk {

/// Runs before the SDK announces that the game continues after a stop.
class IPioneerService {
public:
    virtual ~IPioneerService() = default;
    virtual void OnPreContinue() = 0;
};

/// Runs after the SDK has announced that the game stopped (pause, focus loss, quit).
class ITerminalService {
public:
    virtual ~ITerminalService() = default;
    virtual void OnPostStop() = 0;
};

}  // namespace publisher_sdk
