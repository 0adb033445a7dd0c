#pragma once

#include <memory>
#include <mutex>

namespace services::detail {

struct LifelineState {
    std::recursive_mutex mutex;
    bool alive = true;
};

/// Lets a vendor callback on another thread reach a component only while it exists: the
/// component's destruction waits for a call already inside, and later calls do nothing.
class Lifeline {
public:
    class Handle {
    public:
        Handle() = default;
        /// Runs `call` with the owner alive; false when it is gone.
        template <class F>
        bool Run(F&& call) const {
            auto state = state_.lock();
            if (!state) return false;
            std::lock_guard lock(state->mutex);
            if (!state->alive) return false;
            call();
            return true;
        }

    private:
        friend class Lifeline;
        explicit Handle(std::weak_ptr<LifelineState> state) : state_(std::move(state)) {}
        std::weak_ptr<LifelineState> state_;
    };

    Lifeline() = default;
    ~Lifeline() { Cut(); }
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    Handle handle() const { return Handle(state_); }
    void Cut() {
        std::lock_guard lock(state_->mutex);
        state_->alive = false;
    }

private:
    std::shared_ptr<LifelineState> state_ = std::make_shared<LifelineState>();
};

}  // namespace services::detail
