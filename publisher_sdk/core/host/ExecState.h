#pragma once

#include <cstdint>

namespace publisher_sdk {

enum class ExecState : std::int32_t { NotStarted = 0, Processing = 1, Succeed = 2, Failed = 3 };

struct ExecStates {
    /// Work may (re)start only when it never ran or its last run failed.
    static bool CanStart(ExecState state) {
        return state == ExecState::NotStarted || state == ExecState::Failed;
    }
};

}  // namespace publisher_sdk
