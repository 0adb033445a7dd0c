/*
 * Answers requests to run routines or delayed calls with one logged error per runner, so that code
 * asking every frame does not flood the log.
 */
#include "engine/core/detail/NullRunners.h"

#include "engine/core/Log.h"

namespace engine::detail {

void NullRoutineRunner::Warn() {
    if (warned_) return;
    warned_ = true;
    Log::Error(
        "This runtime has no routine scheduler installed: routines and delayed calls "
        "do not run");
}

int NullRoutineRunner::Start(Component&, Routine&&) {
    Warn();
    return 0;
}

void NullRoutineRunner::Invoke(Component&, std::string, double, double, std::function<void()>) {
    Warn();
}

}  // namespace engine::detail
