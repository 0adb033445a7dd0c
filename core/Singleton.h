#pragma once

#include <memory>

namespace core {

/// Lazily created plain singleton, one per T for the process. Not locked: main thread only.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace core
