/*
 * Keeps a local pose per object and computes the world pose on demand by climbing the parents, so
 * moving a parent needs no update of its children. World setters convert through the parent and
 * store local values. The tree itself lives in the game objects: an object is owned by its
 * parent's children_ or, at the top, by its scene's roots_, and reordering or reparenting moves
 * that owning pointer.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

// Derives the angles from the normalized quaternion, so the two fields keep describing the same
// rotation.
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    localEuler_ = localRotation_.EulerAngles();
}

// Stores the angles as given instead of reading them back from the quaternion: 370 stays 370.
void Transform::SetLocalEulerAngles(Vector3 degrees) {
    localEuler_ = degrees;
    localRotation_ = Quaternion::Euler(degrees);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p != nullptr ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    // World is parent times local, so the parent's inverse goes on the left: with a parent at 90
    // degrees, a world rotation of 120 about the same axis is stored as 30.
    SetLocalRotation(p != nullptr ? p->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    Vector3 s = localScale_;
    return p != nullptr ? Vector3::Scale(p->lossyScale(), s) : s;
}

void Transform::Rotate(Vector3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p != nullptr ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children().size());
}

Transform& Transform::GetChild(int index) const {
    return gameObject().children().at(static_cast<size_t>(index))->transform();
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& child : gameObject().children()) {
        if (child->name != head) continue;
        if (slash == std::string::npos) return &child->transform();
        // A miss further down does not end the search: with two children named "a", of which only
        // the second has a "b", "a/b" is still found.
        if (Transform* t = child->transform().Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() const {
    return gameObject().root().transform();
}

int Transform::GetSiblingIndex() const {
    GameObject& o = gameObject();
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (o.parent_ != nullptr) {
        list = &o.parent_->children_;
    } else if (o.scene_ != nullptr) {
        list = &o.scene_->roots_;
    }
    if (list == nullptr) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == &o) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& o = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (o.parent_ != nullptr) {
        list = &o.parent_->children_;
    } else if (o.scene_ != nullptr) {
        list = &o.scene_->roots_;
    }
    if (list == nullptr) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto item = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    // The index is the position after removal: in A B C, moving A to 2 first leaves B C, then
    // inserts A at the end.
    list->insert(list->begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring this down to the last position.
    SetSiblingIndex(1 << 30);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& o = gameObject();
    GameObject* target = newParent != nullptr ? &newParent->gameObject() : nullptr;
    if (target == o.parent_) return;
    // IsChildOf counts the object itself, so this refuses self-parenting too. A cycle would make
    // the climbs through parents endless.
    if (target != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + o.name + "' a child of its own descendant '" + target->name +
                   "'");
        return;
    }
    if (o.IsAsset() != (target != nullptr && target->IsAsset()) && target != nullptr) {
        Log::Error("Cannot parent '" + o.name + "' across a template and a scene");
        return;
    }

    // Read before relinking, because these values depend on the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = o.activeInHierarchy();

    // Take the object out of its current owner.
    std::vector<std::unique_ptr<GameObject>>* from =
        o.parent_ != nullptr ? &o.parent_->children_
                             : (o.scene_ != nullptr ? &o.scene_->roots_ : nullptr);
    if (from == nullptr) return;
    std::unique_ptr<GameObject> self;
    for (auto it = from->begin(); it != from->end(); ++it) {
        if (it->get() == &o) {
            // self is the only owner while the object is in neither list; erasing the element
            // without this move would destroy the object.
            self = std::move(*it);
            from->erase(it);
            break;
        }
    }
    if (!self) return;

    if (target != nullptr) {
        o.parent_ = target;
        if (o.scene_ != target->scene_) SetSceneRecursive(o, target->scene_);
        target->children_.push_back(std::move(self));
    } else {
        o.parent_ = nullptr;
        o.scene_->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Transform* p = parent();
        if (p != nullptr) {
            Vector3 ps = p->lossyScale();
            auto safe = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
            // Divides the new parent's scale out per axis: a world scale of 6 under a parent of 2
            // stores 3. Under a parent scale near zero the 6 is stored undivided.
            localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y),
                           safe(worldScale.z, ps.z)};
        } else {
            localScale_ = worldScale;
        }
    }

    // Compared last, so that activation or deactivation starts with the new parent and pose in
    // place.
    bool isActive = o.activeInHierarchy();
    if (!wasActive && isActive) {
        detail::Lifecycle::ActivateTree(o);
    } else if (wasActive && !isActive) {
        detail::Lifecycle::DeactivateTree(o);
    }
}

void Transform::SetSceneRecursive(GameObject& o, Scene* scene) {
    o.scene_ = scene;
    for (auto& c : o.children_) SetSceneRecursive(*c, scene);
}

}  // namespace engine
