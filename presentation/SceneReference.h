#pragma once

#include <string>

namespace presentation {

/// A scene named by its path, as scenes author it.
struct SceneReference {
    std::string scenePath;

    const std::string& ScenePath() const { return scenePath; }
    const std::string& ToString() const { return scenePath; }
    operator const std::string&() const { return scenePath; }  // NOLINT: reads as its path
};

}  // namespace presentation
