#pragma once

namespace publisher_sdk {

/// Moves scheduled actions to worker threads: each frame it looks at the head of the action
/// queue, hands it to the worker pool when it may run, drops it when it was cancelled and puts
/// it back at the tail otherwise.
class ZActionPump {
public:
    /// Start-up hook after the first scene: pumps on the host object's frames (the host is made
    /// if missing). Calling it again changes nothing.
    static void Init();
    /// Looks at one action.
    static void PumpOne();
};

}  // namespace publisher_sdk
