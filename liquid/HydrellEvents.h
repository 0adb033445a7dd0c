#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Action.h"

namespace engine {
class GameObject;
}

namespace liquid {

/// An event with two scene-object arguments (the sender, and a related object or null). Listeners
/// configured with the scene are copied with the component; listeners added at run time are not.
class HydrellEvents {
public:
    using Listener = std::function<void(engine::GameObject*, engine::GameObject*)>;

    /// A listener that belongs to the scene's configuration.
    void AddPersistentListener(Listener listener) {
        if (listener) persistent_.push_back(std::move(listener));
    }
    void AddListener(Listener listener) { runtime_ += std::move(listener); }
    void RemoveAllListeners() { runtime_.Clear(); }

    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    bool HasListeners() const { return !persistent_.empty() || runtime_.HasHandlers(); }

    void Invoke(engine::GameObject* sender, engine::GameObject* other) const {
        auto snapshot = persistent_;
        for (auto& listener : snapshot) listener(sender, other);
        runtime_.Invoke(sender, other);
    }

private:
    std::vector<Listener> persistent_;
    engine::Action<engine::GameObject*, engine::GameObject*> runtime_;
};

}  // namespace liquid
