#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace core {

/// Scene-scoped component singleton: found in the loaded scenes on first use, searched again once
/// the cached one is gone. The cache belongs to the current runtime.
template <class T>
class SingletonMono : public BaseComponent {
public:
    /// Null when no active instance is loaded (or there is no runtime).
    static T* Instance() {
        if (engine::Runtime::Current() == nullptr) return nullptr;
        engine::Ref<T>& cached = engine::Service<Cache>()._instance;
        if (!cached) cached = engine::Ref<T>(engine::FindObjectOfType<T>());
        return cached.Get();
    }

private:
    struct Cache {
        engine::Ref<T> _instance;
    };
};

}  // namespace core
