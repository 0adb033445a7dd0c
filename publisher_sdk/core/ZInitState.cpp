/*
 * Keeps the start-up state in one process-wide atomic that begins as NotStarted.
 */
#include "publisher_sdk/core/ZInitState.h"

#include <atomic>

namespace publisher_sdk {

namespace {
std::atomic<ExecState> state{ExecState::NotStarted};
}

ExecState ZInitState::Get() {
    return state.load();
}

void ZInitState::Set(ExecState value) {
    state.store(value);
}

}  // namespace publisher_sdk
