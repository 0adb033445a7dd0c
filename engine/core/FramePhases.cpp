/*
 * Holds one ordered list of callbacks for each frame phase. Add appends a slot and returns a
 * Connection that removes it; Run calls a phase's slots in order.
 */
#include "engine/core/FramePhases.h"

#include <algorithm>

namespace engine {

FramePhases::FramePhases() : state_(std::make_shared<State>()) {}

Connection FramePhases::Add(FramePhase phase, std::string name, Callback callback) {
    auto index = static_cast<size_t>(phase);
    // An invalid phase or empty callback registers nothing and yields an empty Connection.
    if (index >= kFramePhaseCount || !callback) return {};
    auto slot = std::make_shared<Slot>(Slot{std::move(name), std::move(callback), false});
    state_->lists[index].push_back(slot);
    // Weak pointers let a Connection outlive this object: its closure then finds nothing to remove
    // and keeps nothing alive.
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Connection([weakState, weakSlot, index] {
        auto s = weakSlot.lock();
        if (!s) return;
        // Erasing from the list doesn't reach the copy a running phase iterates; this flag makes
        // Run skip the slot there.
        s->ended = true;
        if (auto state = weakState.lock()) std::erase(state->lists[index], s);
    });
}

void FramePhases::Run(FramePhase phase, float dt) {
    auto index = static_cast<size_t>(phase);
    if (index >= kFramePhaseCount) return;
    // A copy, so callbacks may register and end registrations while the phase runs.
    auto slots = state_->lists[index];
    for (const auto& slot : slots) {
        if (!slot->ended) slot->call(dt);
    }
}

std::vector<std::string> FramePhases::Names(FramePhase phase) const {
    std::vector<std::string> names;
    auto index = static_cast<size_t>(phase);
    if (index >= kFramePhaseCount) return names;
    for (const auto& slot : state_->lists[index]) names.push_back(slot->name);
    return names;
}

}  // namespace engine
