/*
 * Turns relative names into paths under the content root and reads text or JSON from them. Each
 * read goes through Resolve, then ReadFile, which reports failure as an empty optional so that the
 * public methods can choose a fallback or null. Json also keeps its parsed result in the asset
 * registry, while ReadText and ReadJson go back to the disk on each call.
 */
#include "engine/assets/DataFiles.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<std::filesystem::path> DataFiles::Resolve(const std::string& relative) {
    const std::filesystem::path root = Application::contentRoot();
    if (root.empty()) {
        Log::Error("Data file '" + relative + "' asked for, but no content root is set");
        return std::nullopt;
    }
    const std::filesystem::path asked(relative);
    // Joining an absolute path to the root would discard the root. The root name test also catches
    // drive-relative Windows paths such as "C:x", which do not count as absolute.
    if (relative.empty() || asked.is_absolute() || asked.has_root_name()) {
        Log::Error("Data file '" + relative + "' must be a path relative to the content root");
        return std::nullopt;
    }
    // Normalizing leaves ".." in a relative path only at the front, so checking the first part is
    // enough: "data/../x" becomes "x" and passes, "data/../../x" becomes "../x" and is refused.
    const std::filesystem::path normal = asked.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        Log::Error("Data file '" + relative + "' is outside the content root; refused");
        return std::nullopt;
    }
    return root / normal;
}

bool DataFiles::Exists(const std::string& relative) {
    const auto path = Resolve(relative);
    std::error_code error;
    // The error code overload reports a failed query as false instead of throwing.
    return path && std::filesystem::is_regular_file(*path, error);
}

namespace {

std::optional<std::string> ReadFile(const std::string& relative) {
    const auto path = DataFiles::Resolve(relative);
    if (!path) return std::nullopt;
    std::error_code error;
    // Directories fail this test as well as absent files.
    if (!std::filesystem::is_regular_file(*path, error)) {
        Log::Error("Data file '" + relative + "' not found at " + path->string());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open leaves the stream neither good nor at its end. An empty file gives an empty
    // string, which is distinct from nothing.
    if (!in.good() && !in.eof()) {
        Log::Error("Data file '" + relative + "' could not be read");
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

std::string DataFiles::ReadText(const std::string& relative, const std::string& fallback) {
    auto text = ReadFile(relative);
    return text ? std::move(*text) : fallback;
}

nlohmann::json DataFiles::ReadJson(const std::string& relative, const nlohmann::json& fallback) {
    auto text = ReadFile(relative);
    if (!text) return fallback;
    // The false argument turns off exceptions, so malformed text comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error("Data file '" + relative + "' is not valid JSON; using the default");
        return fallback;
    }
    return parsed;
}

std::shared_ptr<const nlohmann::json> DataFiles::Json(const std::string& relative) {
    const std::string key = "data:" + relative;
    // The quiet lookup is used because a miss is normal on the first request for a file.
    if (auto kept = AssetRegistry::TryFind<const nlohmann::json>(key)) return kept;
    auto text = ReadFile(relative);
    if (!text) return nullptr;
    auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (parsed->is_discarded()) {
        Log::Error("Data file '" + relative + "' is not valid JSON");
        return nullptr;
    }
    // Reached only after a good parse. Without a current runtime the registry logs and keeps
    // nothing, but the caller still gets the parsed value.
    AssetRegistry::Register<const nlohmann::json>(key, parsed);
    return parsed;
}

}  // namespace engine
