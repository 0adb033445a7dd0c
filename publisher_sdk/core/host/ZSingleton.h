#pragma once

#include <memory>

#include "engine/core/Service.h"

namespace publisher_sdk {

/// One instance of T per runtime, made with its parameterless constructor on first use (from
/// any thread). It lives in the runtime's service table, so a new runtime starts with a new one.
template <class T>
class ZSingleton {
public:
    static T& Instance() { return *Shared(); }
    /// The same instance as a shared handle, for registries that keep it.
    static std::shared_ptr<T> Shared() { return engine::Service<Slot>().instance; }

protected:
    ZSingleton() = default;

private:
    struct Slot {
        std::shared_ptr<T> instance = std::make_shared<T>();
    };
};

}  // namespace publisher_sdk
