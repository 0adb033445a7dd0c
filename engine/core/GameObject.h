#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;

namespace detail {
class Lifecycle;
class Cloning;
}  // namespace detail

/// A scene object: owns its Transform (always the first component), its other components and its
/// children. Scenes own the roots; the asset registry owns templates, which get no lifecycle.
class GameObject final : public Object {
public:
    /// Creates an object in the scene being built or, otherwise, the active scene.
    static GameObject& Create(std::string name = "New Game Object");
    /// Creates an object as the last child of parent.
    static GameObject& Create(std::string name, GameObject& parent);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const;

    /// The new component, or an empty handle when its Awake destroyed it or its object (as a
    /// duplicate persistent singleton does).
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// Null for templates held by the asset registry.
    Scene* scene() const { return scene_; }
    bool IsAsset() const { return scene_ == nullptr; }
    GameObject* parent() const { return parent_; }
    GameObject& root();
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Destroy() was called and the removal waits for the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    /// First object with that name that is active in the hierarchy; "a/b" walks down from a root.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Transform;
    friend class Scene;
    friend class detail::Lifecycle;
    friend class Runtime;
    friend class Component;
    friend class detail::Cloning;

    explicit GameObject(std::string objectName);
    static std::unique_ptr<GameObject> MakeDetached(std::string objectName);

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    void Attach(std::unique_ptr<Component> component, Cloner cloner);
    void ForEachComponentInChildren(bool includeInactive,
                                    const std::function<bool(Component&)>& visit) const;

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
};

namespace detail {

template <class T>
std::unique_ptr<Component> CloneAs(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(source));
    } else {
        return nullptr;
    }
}

}  // namespace detail

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<T> added(component.get());
    Attach(std::move(component), &detail::CloneAs<T>);
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachComponentInChildren(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine

#include "engine/core/Component.h"
