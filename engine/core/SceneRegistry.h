#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// A scene the game can load: a builder function registered with name, path and build index.
struct SceneEntry {
    std::string name;
    std::string path;
    int buildIndex = -1;
    std::function<void(Scene&)> build;
    /// Real seconds a background load takes to reach 90 %.
    double loadSeconds = 0.1;
};

/// The scenes in the build, per runtime: the program registers them after it creates its runtime.
class SceneRegistry {
public:
    static void Register(SceneEntry entry);
    /// By name, by path, or by a path's file name without extension.
    static std::optional<SceneEntry> Find(const std::string& nameOrPath);
    static std::optional<SceneEntry> FindByIndex(int buildIndex);
    static std::vector<SceneEntry> All();
    static void Clear();
};

}  // namespace engine
