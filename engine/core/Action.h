#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast callback field of a component. Handlers run in the order they were added. Copying a
/// component does not copy its handlers: they belong to whoever subscribed on the original.
template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;

    Action() = default;
    Action(const Action&) {}
    Action& operator=(const Action&) { return *this; }
    Action(Action&&) noexcept = default;
    Action& operator=(Action&&) noexcept = default;

    Action& operator+=(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }
    void Add(Handler handler) { *this += std::move(handler); }

    /// Runs the handlers present when the call starts.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& handler : snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasHandlers() const { return !handlers_.empty(); }
    explicit operator bool() const { return HasHandlers(); }
    size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
