#pragma once

#include "engine/routine/Routine.h"
#include "publisher_sdk/core/host/ExecState.h"
#include "publisher_sdk/core/host/ZEvent.h"

namespace publisher_sdk {

/// Brings the SDK up: runs the start-up steps (advertising id, SDK marker, configuration pull)
/// in order, frame by frame, on the host object.
class ZorvanMain {
public:
    /// Start-up hook before the first scene loads; a second call while running or after
    /// success does nothing.
    static void Init();

    static ExecState InitState();
    static bool InitComplete() { return InitState() == ExecState::Succeed; }
    /// Raised on the main thread once every step has run.
    static ZEvent& OnInitComplete();

private:
    static engine::Routine InitIEnumerator();
};

}  // namespace publisher_sdk
