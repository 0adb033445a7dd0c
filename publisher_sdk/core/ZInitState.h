#pragma once

#include "publisher_sdk/core/ExecState.h"

namespace publisher_sdk {

/// How far the SDK's start-up has come; actions that need a started SDK wait for Succeed.
/// Thread-safe.
class ZInitState {
public:
    static ExecState Get();
    static void Set(ExecState state);
    static bool InitComplete() { return Get() == ExecState::Succeed; }
};

}  // namespace publisher_sdk
