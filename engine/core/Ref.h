#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

/// Non-template part of Ref, so copies made while a hierarchy is cloned can be re-pointed.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) { Reset(object); }
    RefBase(const RefBase& other);
    RefBase& operator=(const RefBase& other);
    RefBase(RefBase&&) noexcept = default;
    RefBase& operator=(RefBase&&) noexcept = default;

    Object* RawGet() const { return token_.expired() ? nullptr : object_; }
    void Reset(Object* object);

private:
    Object* object_ = nullptr;
    std::weak_ptr<const int> token_;
};

}  // namespace detail

/// Weak handle to a scene object, component or asset: reads as empty once the target is freed.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                        // NOLINT: reads like a null reference
    Ref(T* target) : RefBase(Upcast(target)) {}   // NOLINT
    Ref(T& target) : RefBase(Upcast(&target)) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(Upcast(other.Get())) {}  // NOLINT

    T* Get() const { return static_cast<T*>(RawGet()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static Object* Upcast(T* target) { return target; }
};

}  // namespace engine
