#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace core {

/// Marker base of every event payload; the payload's exact class is the event's identity.
class IEventParameterBase {
public:
    virtual ~IEventParameterBase() = default;
};

/// Identity of a listener: its target object and its method, so the same method of the same
/// object is one listener however often it is passed.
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

/// A listener of payloads of type T.
template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<IEventParameterBase, T>,
                  "payloads implement IEventParameterBase");

public:
    template <class C>
    EventDelegate(C* target, void (C::*method)(const T&))
        : key_{target, MethodBytes(method)},
          call_([target, method](const T& e) { (target->*method)(e); }) {}

    EventDelegate(void (*function)(const T&))  // NOLINT: a free function is a listener as it is
        : key_{nullptr, MethodBytes(function)}, call_(function) {}

    /// A lambda or other callable, identified by the owner and a name the caller chooses.
    EventDelegate(const void* owner, std::string name, std::function<void(const T&)> call)
        : key_{owner, "named:" + std::move(name)}, call_(std::move(call)) {}

    void operator()(const T& payload) const { call_(payload); }
    const DelegateKey& Key() const { return key_; }

private:
    template <class P>
    static std::string MethodBytes(P pointer) {
        std::string bytes(sizeof(P), '\0');
        std::memcpy(bytes.data(), &pointer, sizeof(P));
        return std::string(typeid(T).name()) + ":" + bytes;
    }

    DelegateKey key_;
    std::function<void(const T&)> call_;
};

}  // namespace core
