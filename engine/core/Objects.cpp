/*
 * Copies, places and destroys objects for game code. Instantiate works in a fixed order: the
 * hierarchy is cloned detached, references are settled, the copy is handed to a parent or scene,
 * the pose is applied, and only then does the lifecycle start. Destroy leaves the removal of scene
 * objects to the runtime's queue, while DestroyImmediate acts within the call. The component
 * versions refuse a transform, since the rest of the engine relies on an object having one.
 */
#include "engine/core/Objects.h"

#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/detail/CloneContext.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

namespace detail {

/// Copies hierarchies for Instantiate.
class Cloning {
public:
    // The copy has no scene and gets no callbacks while it is being built. One context is passed
    // down the recursion, so it ends up with the original and copy of each object and copied
    // component in the hierarchy.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneContext& ctx) {
        auto dst = GameObject::MakeDetached(src.name);
        dst->tag = src.tag;
        dst->layer = src.layer;
        dst->activeSelf_ = src.activeSelf_;
        ctx.Map(const_cast<GameObject*>(&src), dst.get());

        const Transform& st = src.transform();
        Transform& dt = dst->transform();
        dt.localPosition_ = st.localPosition_;
        dt.localRotation_ = st.localRotation_;
        dt.localEuler_ = st.localEuler_;
        dt.localScale_ = st.localScale_;
        ctx.Map(const_cast<Transform*>(&st), &dt);

        // Starts at 1 because MakeDetached has already created the transform at index 0, and its
        // fields were copied above.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            // The cloner returns null for a type that cannot be copied. Leaving that component out
            // moves later ones down: if A in [transform, A, B] is skipped, B goes from index 2 to
            // index 1.
            std::unique_ptr<Component> copy = c.cloner_ != nullptr ? c.cloner_(c) : nullptr;
            if (!copy) {
                Log::Error("A component of '" + src.name + "' cannot be copied and was left out");
                continue;
            }
            // Set here instead of through Attach, which would announce the component to the
            // lifecycle before the hierarchy is complete.
            copy->gameObject_ = dst.get();
            copy->cloner_ = c.cloner_;
            ctx.Map(const_cast<Component*>(&c), copy.get());
            dst->components_.push_back(std::move(copy));
        }
        for (const auto& child : src.children_) {
            auto c = CloneTree(*child, ctx);
            c->parent_ = dst.get();
            dst->children_.push_back(std::move(c));
        }
        return dst;
    }

    static GameObject& Place(std::unique_ptr<GameObject> copy, Transform* parent) {
        // Taken first because copy is null once it has been moved into its new owner.
        GameObject& ref = *copy;
        if (parent != nullptr) {
            GameObject& p = parent->gameObject();
            copy->parent_ = &p;
            // The copy takes the parent's scene. Under an asset parent that is null, so the copy
            // becomes an asset too and is not activated.
            Transform::SetSceneRecursive(*copy, p.scene_);
            p.children_.push_back(std::move(copy));
        } else {
            Scene& scene = Runtime::Get().TargetScene();
            Transform::SetSceneRecursive(*copy, &scene);
            scene.roots_.push_back(std::move(copy));
        }
        return ref;
    }
};

std::vector<GameObject*> AllLoadedObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return out;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Leaves out the whole subtree, since nothing below an inactive object can be active in
        // the hierarchy.
        if (!includeInactive && !o.activeInHierarchy()) return;
        out.push_back(&o);
        for (const auto& c : o.children()) walk(*c);
    };
    for (Scene* scene : rt->LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) walk(*root);
    }
    return out;
}

}  // namespace detail

void Destroy(GameObject& object, float delay) {
    if (Runtime* rt = Runtime::Current()) {
        // Assets skip the queue and are destroyed right away, so delay has no effect on them.
        // Without a current runtime the call does nothing.
        if (object.IsAsset()) {
            detail::Lifecycle::DestroyObjectNow(object);
            return;
        }
        rt->QueueDestroy(object, delay);
    }
}

void Destroy(Component& component, float delay) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroying the transform would leave '" + component.name() +
                   "' without one; destroy the object instead");
        return;
    }
    if (Runtime* rt = Runtime::Current()) rt->QueueDestroy(component, delay);
}

void DestroyImmediate(GameObject& object) {
    detail::Lifecycle::DestroyObjectNow(object);
}

void DestroyImmediate(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroying the transform would leave '" + component.name() +
                   "' without one; destroy the object instead");
        return;
    }
    detail::Lifecycle::DestroyComponentNow(component);
}

void DontDestroyOnLoad(GameObject& object) {
    // An asset belongs to no scene, so there is nothing to move.
    if (object.IsAsset()) return;
    Runtime::Get().MoveToPersistent(object);
}

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

/// The copy is posed before its lifecycle starts, so its Awake sees where it stands.
Ref<GameObject> CopyAndPlace(const GameObject& original, Transform* parent, const Pose* pose) {
    detail::CloneContext ctx;
    auto copy = detail::Cloning::CloneTree(original, ctx);
    // Has to wait for the complete tree, because a reference in the first child may point to the
    // second, whose copy does not exist until later.
    ctx.Finish();
    // Only the root is renamed, and copying a copy adds the suffix again: "Box(Clone)" becomes
    // "Box(Clone)(Clone)".
    copy->name = original.name + "(Clone)";
    GameObject& placed = detail::Cloning::Place(std::move(copy), parent);
    // Comes after Place so that the parent is already linked when position and rotation are set.
    if (pose != nullptr) {
        placed.transform().SetPosition(pose->position);
        placed.transform().SetRotation(pose->rotation);
    }
    // The weak handle is taken before activation because callbacks may destroy the copy. It then
    // reads as empty, whereas placed would dangle.
    Ref<GameObject> handle(placed);
    if (placed.activeInHierarchy()) detail::Lifecycle::ActivateTree(placed);
    return handle;
}

}  // namespace

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent) {
    return CopyAndPlace(original, parent, nullptr);
}

Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent) {
    Pose pose{position, rotation};
    return CopyAndPlace(original, parent, &pose);
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    GameObject* source = Assets::Template(templateName);
    if (source == nullptr) return nullptr;
    return Instantiate(*source, parent).Get();
}

}  // namespace engine
