#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace presentation::menus::detail {

/// The one live screen of class T in the current runtime. A screen whose object is being
/// destroyed counts as gone, so opening it again in the same frame makes a fresh copy.
template <class T>
class ScreenInstance {
public:
    static T* Get() {
        if (engine::Runtime::Current() == nullptr) return nullptr;
        T* screen = Slot().Get();
        if (screen == nullptr || screen->gameObject().IsPendingDestroy()) return nullptr;
        return screen;
    }
    static void Set(T* screen) { Slot() = engine::Ref<T>(screen); }
    /// Only when `screen` is the registered one: a late copy's teardown leaves the live one.
    static void Clear(const T* screen) {
        if (Slot().Get() == screen) Slot() = nullptr;
    }

private:
    struct Entry {
        engine::Ref<T> screen;
    };
    static engine::Ref<T>& Slot() { return engine::Service<Entry>().screen; }
};

}  // namespace presentation::menus::detail
