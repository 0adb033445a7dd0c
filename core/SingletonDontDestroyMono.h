#pragma once

#include "core/BaseComponent.h"
#include "core/TypeName.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace core {

/// Persistent component singleton: the first instance registers itself and survives scene loads;
/// a later duplicate destroys its whole object at creation. Once any duplicate of T has been
/// destroyed, PostAwake and PostStart are skipped for every later T. The registration and the
/// flag belong to the current runtime.
template <class T>
class SingletonDontDestroyMono : public BaseComponent {
public:
    /// Null when none exists; never creates one.
    static T* Instance() {
        if (engine::Runtime::Current() == nullptr) return nullptr;
        engine::Ref<T>& instance = State().instance;
        if (!instance) instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        return instance.Get();
    }

    static bool IsDestroyedFlag() {
        return engine::Runtime::Current() != nullptr && State().isDestroyed;
    }

protected:
    struct Registration {
        engine::Ref<T> instance;
        bool isDestroyed = false;
    };
    static Registration& State() { return engine::Service<Registration>(); }

    /// The creation step. Overrides call it first and stop if the object is gone.
    void Awake() override {
        if (!InitSingleTon()) return;
        if (!State().isDestroyed) PostAwake();
    }
    void Start() override {
        if (!State().isDestroyed) PostStart();
    }
    virtual void PostAwake() {}
    virtual void PostStart() {}

private:
    /// False when this was a duplicate and its object has been destroyed.
    bool InitSingleTon() {
        T* self = static_cast<T*>(this);
        Registration& state = State();
        if (state.instance && state.instance.Get() != self) {
            state.isDestroyed = true;
            engine::DestroyImmediate(gameObject());
            return false;
        }
        state.instance = engine::Ref<T>(self);
        engine::DontDestroyOnLoad(gameObject());
        return true;
    }
};

/// Same as SingletonDontDestroyMono, but Instance() creates the object when none exists.
template <class T>
class SingletonDontDestroyMonoAuto : public SingletonDontDestroyMono<T> {
public:
    static T* Instance() {
        using Base = SingletonDontDestroyMono<T>;
        if (engine::Runtime::Current() == nullptr) return nullptr;
        if (!Base::State().instance) {
            engine::GameObject& o = engine::GameObject::Create(ShortTypeName<T>());
            o.transform().SetLocalPosition({0, 0, 0});
            engine::Ref<T> created = o.AddComponent<T>();
            // Creation registers at once on a live object; a template or build-time object
            // registers when its lifecycle starts.
            if (!Base::State().instance) Base::State().instance = created;
        }
        return Base::State().instance.Get();
    }
};

}  // namespace core
