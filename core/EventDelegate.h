#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace core {

/// Marker base of every event payload; the payload's exact class is the event's identity.
class IEventParameterBase {
public:
    virtual ~IEventParameterBase() = default;
};

/// Identity of a listener: its target object, its method (or its name) and its payload class, so
/// the same method of the same object is one listener however often it is passed.
struct DelegateKey {
    const void* target = nullptr;
    std::string method;
    bool operator==(const DelegateKey&) const = default;
};

struct DelegateKeyHash {
    size_t operator()(const DelegateKey& k) const {
        return std::hash<const void*>()(k.target) ^ (std::hash<std::string>()(k.method) << 1);
    }
};

/// A listener of payloads of type T. A listener whose target is a scene object or component is
/// skipped once that target is freed.
template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<IEventParameterBase, T>,
                  "payloads implement IEventParameterBase");

public:
    template <class C>
    EventDelegate(C* target, void (C::*method)(const T&))
        : key_{target, MethodBytes(method)},
          call_([target, method](const T& e) { (target->*method)(e); }) {
        Track(target);
    }

    EventDelegate(void (*function)(const T&))  // NOLINT: a free function is a listener as it is
        : key_{nullptr, MethodBytes(function)}, call_(function) {}

    /// A lambda or other callable, identified by the owner, the payload class and a name the
    /// caller chooses.
    template <class O>
    EventDelegate(const O* owner, std::string name, std::function<void(const T&)> call)
        : key_{owner, NamedKey(std::move(name))}, call_(std::move(call)) {
        Track(owner);
    }
    EventDelegate(const void* owner, std::string name, std::function<void(const T&)> call)
        : key_{owner, NamedKey(std::move(name))}, call_(std::move(call)) {}

    void operator()(const T& payload) const {
        if (tracked_ && target_.expired()) return;
        call_(payload);
    }
    /// The target was a scene object or component and has been freed.
    bool Expired() const { return tracked_ && target_.expired(); }
    const DelegateKey& Key() const { return key_; }

private:
    template <class O>
    void Track(const O* target) {
        if constexpr (std::is_base_of_v<engine::Object, O>) {
            if (target != nullptr) {
                target_ = target->LifeToken();
                tracked_ = true;
            }
        }
    }
    static std::string NamedKey(std::string name) {
        return std::string("named:") + typeid(T).name() + ":" + name;
    }

    template <class P>
    static std::string MethodBytes(P pointer) {
        std::string bytes(sizeof(P), '\0');
        std::memcpy(bytes.data(), &pointer, sizeof(P));
        return std::string(typeid(T).name()) + ":" + bytes;
    }

    DelegateKey key_;
    std::function<void(const T&)> call_;
    std::weak_ptr<const int> target_;
    bool tracked_ = false;
};

}  // namespace core
