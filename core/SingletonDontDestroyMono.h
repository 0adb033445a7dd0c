#pragma once

#include "core/BaseComponent.h"
#include "core/TypeName.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"

namespace core {

/// Persistent component singleton: the first instance registers itself and survives scene loads;
/// a later duplicate destroys its whole object at creation. Once any duplicate of T has been
/// destroyed, PostAwake and PostStart are skipped for every later T.
template <class T>
class SingletonDontDestroyMono : public BaseComponent {
public:
    /// Null when none exists; never creates one.
    static T* Instance() {
        if (!instance) instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        return instance.Get();
    }

    static bool IsDestroyedFlag() { return isDestroyed; }
    /// Forgets the registered instance and the duplicate flag, so one process can run several
    /// independent games (tests).
    static void ResetForTesting() {
        instance = nullptr;
        isDestroyed = false;
    }

protected:
    /// The creation step. Overrides call it first and stop if the object is gone.
    void Awake() override {
        if (!InitSingleTon()) return;
        if (!isDestroyed) PostAwake();
    }
    void Start() override {
        if (!isDestroyed) PostStart();
    }
    virtual void PostAwake() {}
    virtual void PostStart() {}

    static inline engine::Ref<T> instance;
    static inline bool isDestroyed = false;

private:
    /// False when this was a duplicate and its object has been destroyed.
    bool InitSingleTon() {
        T* self = static_cast<T*>(this);
        if (instance && instance.Get() != self) {
            isDestroyed = true;
            engine::DestroyImmediate(gameObject());
            return false;
        }
        instance = engine::Ref<T>(self);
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
        if (!Base::instance) {
            engine::GameObject& o = engine::GameObject::Create(ShortTypeName<T>());
            o.transform().SetLocalPosition({0, 0, 0});
            T& created = o.AddComponent<T>();
            // Creation registers at once on a live object; a template or build-time object
            // registers when its lifecycle starts.
            if (!Base::instance) Base::instance = engine::Ref<T>(created);
        }
        return Base::instance.Get();
    }
};

}  // namespace core
