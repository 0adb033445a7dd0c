#pragma once

#include "publisher_sdk/core/host/ExecState.h"

namespace publisher_sdk {

/// How far the SDK's start-up has come in the current runtime; actions that need a started SDK
/// wait for Succeed. Thread-safe. Without a runtime it reads NotStarted.
class ZInitState {
public:
    static ExecState Get();
    static void Set(ExecState state);
    static bool InitComplete() { return Get() == ExecState::Succeed; }
};

}  // namespace publisher_sdk
