#pragma once

namespace publisher_sdk {

/// Moves scheduled actions to worker threads: each frame it looks at the head of the action
/// queue, hands it to the worker pool when it may run and puts it back at the tail otherwise.
class ZActionPump {
public:
    /// Start-up hook after the first scene. Calling it again changes nothing.
    static void Init();
    /// Stops pumping (tests).
    static void Shutdown();
    /// Looks at one action.
    static void PumpOne();
};

}  // namespace publisher_sdk
