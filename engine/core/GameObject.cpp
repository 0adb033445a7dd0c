/*
 * Keeps the tree of scene objects and answers queries about it. An object owns its components and
 * children, while parent_ and scene_ are plain back pointers. New objects go to the runtime's
 * target scene, or straight under an asset parent, which has no scene. Activity is not stored but
 * computed by walking parent_ upwards, and SetActive compares it before and after a change to
 * decide whether lifecycle callbacks run. The static searches visit the loaded scenes depth first,
 * parents before their children.
 */
#include "engine/core/GameObject.h"

#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

// The transform is wired by hand instead of through Attach, so the lifecycle is not told about it
// here. It has to be the first component, because transform() casts components_.front() without
// checking its type.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->cloner_ = &detail::CloneAs<Transform>;
    transform->isTransform_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of attachment.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string objectName) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(objectName)));
}

GameObject& GameObject::Create(std::string objectName) {
    return Runtime::Get().TargetScene().CreateGameObject(std::move(objectName));
}

GameObject& GameObject::Create(std::string objectName, GameObject& parentObject) {
    // A child of an asset never enters a scene: its scene_ stays null, which makes it an asset as
    // well.
    if (parentObject.IsAsset()) {
        auto child = MakeDetached(std::move(objectName));
        child->parent_ = &parentObject;
        GameObject& ref = *child;
        parentObject.children_.push_back(std::move(child));
        return ref;
    }
    GameObject& o = Create(std::move(objectName));
    o.transform().SetParent(&parentObject.transform(), false);
    return o;
}

Transform& GameObject::transform() const {
    return static_cast<Transform&>(*components_.front());
}

// The back pointer and ownership are in place before the lifecycle hears of the component, so
// callbacks can already reach its object. They may also destroy the component, so ref must not be
// used after that call.
void GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner) {
    component->gameObject_ = this;
    component->cloner_ = cloner;
    Component& ref = *component;
    components_.push_back(std::move(component));
    detail::Lifecycle::Attached(ref);
}

// One switched-off ancestor is enough for false. With an active root, an inactive child and an
// active grandchild, the walk from the grandchild passes its own flag and stops at the child.
bool GameObject::activeInHierarchy() const {
    if (scene_ == nullptr) return false;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Both measurements are needed because the flag alone does not decide activity. Under an
    // inactive parent they are both false, so only activeSelf_ changes and no callbacks run.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    bool isActive = activeInHierarchy();
    if (!wasActive && isActive) {
        detail::Lifecycle::ActivateTree(*this);
    } else if (wasActive && !isActive) {
        detail::Lifecycle::DeactivateTree(*this);
    }
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

void GameObject::ForEachComponentInChildren(bool includeInactive,
                                            const std::function<bool(Component&)>& visit) const {
    std::function<bool(const GameObject&)> walk = [&](const GameObject& o) {
        // Returning true skips this subtree but lets the walk go on with the siblings. Assets need
        // their own test, since activeInHierarchy() is false for them whatever their flags.
        if (!includeInactive && !o.activeInHierarchy() && !o.IsAsset()) return true;
        for (const auto& c : o.components_) {
            // False travels up through each level of the recursion, so one refusal by visit ends
            // the whole walk.
            if (!visit(*c)) return false;
        }
        for (const auto& child : o.children_) {
            if (!walk(*child)) return false;
        }
        return true;
    };
    walk(*this);
}

namespace {

void Walk(GameObject& o, const std::function<bool(GameObject&)>& visit, bool& stop) {
    // WalkLoaded shares one flag across roots and scenes, so after a hit the remaining roots
    // return at once.
    if (stop) return;
    if (!visit(o)) {
        stop = true;
        return;
    }
    for (const auto& child : o.children()) Walk(*child, visit, stop);
}

void WalkLoaded(const std::function<bool(GameObject&)>& visit) {
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return;
    bool stop = false;
    for (Scene* scene : rt->LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) Walk(*root, visit, stop);
    }
}

}  // namespace

GameObject* GameObject::Find(const std::string& path) {
    GameObject* found = nullptr;
    auto slash = path.find('/');
    // Only the first slash splits the path: "a/b/c" looks for a root named "a" and passes "b/c" to
    // its transform.
    if (slash != std::string::npos) {
        std::string head = path.substr(0, slash);
        std::string rest = path.substr(slash + 1);
        Runtime* rt = Runtime::Current();
        if (rt == nullptr) return nullptr;
        for (Scene* scene : rt->LoadedScenes()) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (root->name != head || !root->activeInHierarchy()) continue;
                Transform* t = root->transform().Find(rest);
                // A miss or an inactive target does not end the search, because another root of
                // the same name may hold the path.
                if (t != nullptr && t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        }
        return nullptr;
    }
    WalkLoaded([&](GameObject& o) {
        if (o.name == path && o.activeInHierarchy()) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    GameObject* found = nullptr;
    WalkLoaded([&](GameObject& o) {
        if (o.tag == t && o.activeInHierarchy()) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    WalkLoaded([&](GameObject& o) {
        if (o.tag == t && o.activeInHierarchy()) out.push_back(&o);
        // Returning true even after a match keeps the walk going, so the result covers the loaded
        // scenes in depth-first order.
        return true;
    });
    return out;
}

}  // namespace engine
