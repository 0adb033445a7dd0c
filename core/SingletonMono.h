#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"

namespace core {

/// Scene-scoped component singleton: found in the loaded scenes on first use, searched again once
/// the cached one is gone.
template <class T>
class SingletonMono : public BaseComponent {
public:
    /// Null when no active instance is loaded.
    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        return _instance.Get();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace core
