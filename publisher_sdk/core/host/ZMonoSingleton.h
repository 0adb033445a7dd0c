#pragma once

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

/// A component of which one instance lives per runtime, on the SDK's host object unless one was
/// placed elsewhere first. A later instance removes itself. Derived classes that override Awake
/// call ZMonoSingleton<T>::Awake() first.
template <class T>
class ZMonoSingleton : public engine::Component {
public:
    /// Main thread.
    static T& Instance() {
        if (T* existing = Current().Get()) return *existing;
        return ZGameObj::Instance().AddIfNotExist<T>();
    }
    static bool Exists() { return static_cast<bool>(Current()); }

protected:
    void Awake() override {
        if (T* existing = Current().Get(); existing != nullptr && existing != this) {
            engine::Destroy(*this);
            return;
        }
        Current() = engine::Ref<T>(static_cast<T*>(this));
        if (engine::Application::isPlaying()) engine::DontDestroyOnLoad(gameObject());
    }

private:
    struct Slot {
        engine::Ref<T> current;
    };
    static engine::Ref<T>& Current() { return engine::Service<Slot>().current; }
};

}  // namespace publisher_sdk
