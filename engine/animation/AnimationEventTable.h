#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

/// A named operation of T that an event may call: a member taking nothing, the event's float,
/// int or string parameter, or the whole event.
template <class T>
struct AnimationOperation {
    using Call = std::function<void(T&, const AnimationEvent&)>;

    AnimationOperation(std::string_view operation, void (T::*member)())
        : name(operation), call([member](T& t, const AnimationEvent&) { (t.*member)(); }) {}
    AnimationOperation(std::string_view operation, void (T::*member)(float))
        : name(operation),
          call([member](T& t, const AnimationEvent& e) { (t.*member)(e.floatParameter); }) {}
    AnimationOperation(std::string_view operation, void (T::*member)(int))
        : name(operation),
          call([member](T& t, const AnimationEvent& e) { (t.*member)(e.intParameter); }) {}
    AnimationOperation(std::string_view operation, void (T::*member)(const std::string&))
        : name(operation),
          call([member](T& t, const AnimationEvent& e) { (t.*member)(e.stringParameter); }) {}
    AnimationOperation(std::string_view operation, void (T::*member)(const AnimationEvent&))
        : name(operation), call([member](T& t, const AnimationEvent& e) { (t.*member)(e); }) {}

    std::string name;
    Call call;
};

/// The operations a receiver offers, by name. Kept as a function-local static of the receiver,
/// so a copied component needs nothing re-pointed:
///
///     bool ReceiveAnimationEvent(const AnimationEvent& e) override {
///         static const AnimationEventTable<Mine> table{{"Electric", &Mine::Electric}};
///         return table.Call(*this, e);
///     }
template <class T>
class AnimationEventTable {
public:
    AnimationEventTable(std::initializer_list<AnimationOperation<T>> operations)
        : operations_(operations) {}

    bool Call(T& target, const AnimationEvent& event) const {
        for (const auto& operation : operations_) {
            if (operation.name == event.function) {
                operation.call(target, event);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<AnimationOperation<T>> operations_;
};

}  // namespace engine
