#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

/// Removes the object (with its children) at the end of the frame, or after delay game seconds.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
/// Removes at once: OnDisable and OnDestroy run inside this call.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
/// Moves the object's root into the persistent scene.
void DontDestroyOnLoad(GameObject& object);

/// Copies a live object or a template: components with their field values, children, and
/// references inside the copied hierarchy re-pointed to the copy. The copy is named
/// "<name>(Clone)", placed under parent (or at the root of the active scene) and gets its
/// lifecycle at once. The handle is empty when the copy's own callbacks destroyed it.
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
/// Copies the named template; null with an error logged when there is none, and null when the
/// copy destroyed itself.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const T& component,
                                                            Transform* parent = nullptr) {
    const GameObject& source = component.gameObject();
    // Same position in the component list: the copy keeps the order of the original.
    size_t index = 0;
    const auto& from = source.components();
    while (index < from.size() && from[index].get() != &component) ++index;
    Ref<GameObject> copy = Instantiate(source, parent);
    if (!copy) return nullptr;
    const auto& to = copy->components();
    if (index < to.size()) {
        if (auto* same = dynamic_cast<T*>(to[index].get())) return Ref<T>(same);
    }
    return Ref<T>(copy->GetComponent<T>());
}

namespace detail {
std::vector<GameObject*> AllLoadedObjects(bool includeInactive);
}

/// The first component of type T on an object active in the loaded scenes, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* o : detail::AllLoadedObjects(includeInactive)) {
        for (const auto& c : o->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* o : detail::AllLoadedObjects(includeInactive)) {
        for (const auto& c : o->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

}  // namespace engine
