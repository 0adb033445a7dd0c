#pragma once

#include <memory>
#include <mutex>

namespace publisher_sdk {

/// One shared instance of T, made with its parameterless constructor on first use; the first
/// creation is safe from any thread.
template <class T>
class ZSingleton {
public:
    static T& Instance() { return *Shared(); }
    /// The same instance as a shared handle, for registries that keep it.
    static std::shared_ptr<T> Shared() {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.instance) s.instance = std::make_shared<T>();
        return s.instance;
    }
    /// Drops the instance, so the next use builds a fresh one (tests simulate a new launch).
    static void ResetInstanceForTesting() {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        s.instance.reset();
    }

protected:
    ZSingleton() = default;

private:
    struct Slot {
        std::mutex mutex;
        std::shared_ptr<T> instance;
    };
    static Slot& State() {
        static Slot slot;
        return slot;
    }
};

}  // namespace publisher_sdk
