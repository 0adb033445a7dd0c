/*
 * Keeps the start-up state in an atomic slot of the runtime's service table. Set creates the slot
 * on first use, while Get only looks for it.
 */
#include "publisher_sdk/core/host/ZInitState.h"

#include <atomic>

#include "engine/core/Service.h"

namespace publisher_sdk {

namespace {
struct InitStateSlot {
    std::atomic<ExecState> state{ExecState::NotStarted};
};
}  // namespace

ExecState ZInitState::Get() {
    const InitStateSlot* slot = engine::FindService<InitStateSlot>();
    return slot != nullptr ? slot->state.load() : ExecState::NotStarted;
}

void ZInitState::Set(ExecState value) {
    engine::Service<InitStateSlot>().state.store(value);
}

}  // namespace publisher_sdk
