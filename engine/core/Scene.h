#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
namespace detail {
class Lifecycle;
class Cloning;
}  // namespace detail

/// A loaded scene: owns its root objects in sibling order.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    /// Objects created while the scene is being built get their lifecycle once the build ends.
    bool IsBuilding() const { return building_; }

    GameObject& CreateGameObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    friend class detail::Lifecycle;
    friend class detail::Cloning;

    std::string name_;
    std::string path_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
