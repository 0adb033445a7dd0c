#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Ends a subscription when it goes out of scope, so subscriptions end with their owner.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (disconnect_) std::exchange(disconnect_, {})();
    }
    /// Keeps the subscription for the life of the signal.
    void Release() { disconnect_ = {}; }

private:
    std::function<void()> disconnect_;
};

/// Typed multicast notification. A slot added during an emit is first called by the next one; a
/// slot disconnected during an emit is not called again, even by that emit, since whatever it
/// points to may be gone.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Slot slot) {
        int id = ++state_->nextId;
        state_->slots.push_back({id, std::make_shared<Holder>(Holder{std::move(slot), true})});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock()) {
                auto& v = state->slots;
                auto it =
                    std::find_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; });
                if (it == v.end()) return;
                it->holder->connected = false;
                v.erase(it);
            }
        });
    }

    void Emit(Args... args) const {
        auto snapshot = state_->slots;
        for (const auto& entry : snapshot) {
            if (entry.holder->connected) entry.holder->slot(args...);
        }
    }

    size_t Count() const { return state_->slots.size(); }
    void Clear() {
        for (auto& entry : state_->slots) entry.holder->connected = false;
        state_->slots.clear();
    }

private:
    struct Holder {
        Slot slot;
        bool connected;
    };
    struct Entry {
        int id;
        std::shared_ptr<Holder> holder;
    };
    struct State {
        std::vector<Entry> slots;
        int nextId = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
