#pragma once

#include "engine/core/Service.h"

namespace core {

/// Lazily created plain singleton, one per T in the current runtime: made on first use, destroyed
/// with the runtime, so a new runtime starts without it. Main thread only.
template <class T>
class Singleton {
public:
    static T& Instance() { return engine::Service<T>(); }

protected:
    Singleton() = default;
};

}  // namespace core
