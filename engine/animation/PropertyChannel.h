#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {

/// How to read and write the channels of one property on a component that `accepts` it.
struct PropertyAccess {
    /// The property as one animator tells it from others: "localScale", "material._Tint.rgba".
    std::string name;
    std::function<bool(const Component&)> accepts;
    std::function<float(Component&, int channel)> get;
    std::function<void(Component&, int channel, float value)> set;
    int channels = 1;
};

}  // namespace detail

/// One float of one component that an animator writes: a resolved path, property and channel.
/// Reads 0 and writes nothing once the component is gone.
class PropertyChannel {
public:
    PropertyChannel(Component& component, std::shared_ptr<const detail::PropertyAccess> access,
                    int channel)
        : component_(component), access_(std::move(access)), channel_(channel) {}

    bool alive() const { return static_cast<bool>(component_); }
    Component* component() const { return component_.Get(); }
    const detail::PropertyAccess& access() const { return *access_; }
    int channel() const { return channel_; }
    float Get() const {
        Component* c = component_.Get();
        return c != nullptr ? access_->get(*c, channel_) : 0.0f;
    }
    void Set(float value) const {
        if (Component* c = component_.Get()) access_->set(*c, channel_, value);
    }

private:
    Ref<Component> component_;
    std::shared_ptr<const detail::PropertyAccess> access_;
    int channel_ = 0;
};

}  // namespace engine
