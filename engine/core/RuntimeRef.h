#pragma once

#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace engine {

/// A static handle whose target is kept in the current runtime's service table, so a class can
/// keep its `instance` field while a new runtime starts with it empty. Tag tells apart two such
/// statics of one type. Reads without a runtime are empty; writes without one are dropped.
template <class T, class Tag = T>
class RuntimeRef {
public:
    T* Get() const {
        Slot* slot = FindService<Slot>();
        return slot != nullptr ? slot->target.Get() : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    RuntimeRef& operator=(Ref<T> target) {
        if (Runtime::Current() != nullptr) Service<Slot>().target = std::move(target);
        return *this;
    }

private:
    struct Slot {
        Ref<T> target;
    };
};

}  // namespace engine
