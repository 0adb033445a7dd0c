#pragma once

#include "engine/core/Runtime.h"

namespace engine {

/// The current runtime's entry of type T, made on first use. Behind the static `Instance`
/// accessors, so state never outlives the runtime that made it.
template <class T>
T& Service() {
    return Runtime::Get().services().Get<T>();
}

/// The current runtime's entry of type T, or null (also when no runtime exists).
template <class T>
T* FindService() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->services().Find<T>() : nullptr;
}

}  // namespace engine
