#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// Text and JSON files under the content root (`Application::contentRoot()`), named by paths
/// relative to it ("data/recipes.json"). A missing, unreadable or malformed file, or a path that
/// leaves the content root, is logged and gives the caller's fallback.
class DataFiles {
public:
    /// The file's full path, or nothing (logged) when `relative` is absolute, leaves the content
    /// root, or there is no content root.
    static std::optional<std::filesystem::path> Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);

    static std::string ReadText(const std::string& relative, const std::string& fallback = {});
    static nlohmann::json ReadJson(const std::string& relative,
                                   const nlohmann::json& fallback = nlohmann::json::object());

    /// Parsed once per runtime and kept in the asset registry under "data:" + `relative`. Null
    /// (logged) on a failed read, which is not kept, so a later call tries again.
    static std::shared_ptr<const nlohmann::json> Json(const std::string& relative);
};

}  // namespace engine
