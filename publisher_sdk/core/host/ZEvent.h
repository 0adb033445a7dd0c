#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"

namespace publisher_sdk {

/// Multicast event that any thread may subscribe to or leave; raising runs the handlers present
/// when the call starts, so a handler may unsubscribe itself. A throwing handler is logged.
class ZEvent {
public:
    using Handler = std::function<void()>;

    ZEvent() : state_(std::make_shared<State>()) {}
    ZEvent(const ZEvent&) = delete;
    ZEvent& operator=(const ZEvent&) = delete;

    [[nodiscard]] engine::Connection Add(Handler handler) {
        std::lock_guard lock(state_->mutex);
        const int id = ++state_->nextId;
        auto next = std::make_shared<Handlers>(*state_->handlers);
        next->push_back({id, std::make_shared<Handler>(std::move(handler))});
        state_->handlers = std::move(next);
        std::weak_ptr<State> weak = state_;
        return engine::Connection([weak, id] {
            if (auto state = weak.lock()) Remove(*state, id);
        });
    }

    void Raise() const {
        std::shared_ptr<const Handlers> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            snapshot = state_->handlers;
        }
        for (const auto& entry : *snapshot) {
            // One failing subscriber must not keep the others from hearing the event.
            try {
                (*entry.handler)();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Zorvan: event handler failed: ") + e.what());
            }
        }
    }

    std::size_t Count() const {
        std::lock_guard lock(state_->mutex);
        return state_->handlers->size();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    using Handlers = std::vector<Entry>;
    struct State {
        mutable std::mutex mutex;
        std::shared_ptr<const Handlers> handlers = std::make_shared<Handlers>();
        int nextId = 0;
    };

    static void Remove(State& state, int id) {
        std::lock_guard lock(state.mutex);
        auto next = std::make_shared<Handlers>();
        for (const auto& entry : *state.handlers) {
            if (entry.id != id) next->push_back(entry);
        }
        state.handlers = std::move(next);
    }

    std::shared_ptr<State> state_;
};

}  // namespace publisher_sdk
