#pragma once

namespace engine::detail {

/// Run-time state of a component that its copies must not share (engine handles): a copy starts
/// from a default value.
template <class T>
struct Unshared {
    T value{};

    Unshared() = default;
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) { return *this; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace engine::detail
