#pragma once

#include <functional>

namespace publisher_sdk {

/// The SDK's work on the process-wide worker pool, bound to the runtime that submitted it.
/// The work reaches that runtime's services, so the runtime must not free them under it: once
/// attached (main thread), the runtime, after destroying its scenes and before clearing its
/// services, drops the work that has not started and waits for the work that runs. Long waits
/// inside the work give up when StopRequested() says so.
class SdkWorkers {
public:
    /// Runs job on a pool worker. False, and nothing runs, once the runtime is shutting down.
    /// A job that throws is logged.
    static bool Submit(std::function<void()> job);

    /// True inside submitted work whose runtime is shutting down; false on any other thread.
    static bool StopRequested();

    /// Makes the current runtime wait for its work before it frees its services. Main thread;
    /// calling it again does nothing.
    static void Attach();

    /// Jobs submitted to the current runtime that have started and not yet returned.
    static int Running();
};

}  // namespace publisher_sdk
