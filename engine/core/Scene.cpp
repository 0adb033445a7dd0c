/*
 * Creates root objects inside a scene and owns them, giving each scene a process-wide unique
 * handle from an atomic counter.
 */
#include "engine/core/Scene.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

namespace {
std::atomic<int> nextHandle{1};
}

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)),
      path_(std::move(path)),
      buildIndex_(buildIndex),
      handle_(nextHandle++) {}

Scene::~Scene() {
    roots_.clear();
}

// The object gets its scene and its place among the roots before activation, so callbacks run by
// ActivateTree already find it there.
GameObject& Scene::CreateGameObject(std::string objectName) {
    auto object = GameObject::MakeDetached(std::move(objectName));
    object->scene_ = this;
    GameObject& ref = *object;
    roots_.push_back(std::move(object));
    detail::Lifecycle::ActivateTree(ref);
    return ref;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
