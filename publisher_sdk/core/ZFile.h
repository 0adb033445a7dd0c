#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace publisher_sdk {

/// A text file of the SDK under the app's data folder, in the sub-folder "data". The name is
/// the SDK's own ("Sdk/Data"), never outside input: names that are absolute or climb out with
/// ".." are refused. ".txt" is appended unless present. Errors are logged, never thrown.
class ZFile {
public:
    explicit ZFile(std::string fileName);

    /// Start-up hook before the splash screen: caches the data folder.
    static void CachePersistentDataPath();
    /// The cached data folder; the engine's data folder when nothing was cached.
    static std::filesystem::path PersistentDataPath();

    /// Empty when the name is refused. Creates the folders.
    std::optional<std::filesystem::path> FullPath() const;

    /// Replaces the file as a whole: a crash mid-write leaves the previous content.
    bool Save(const std::string& text) const;
    bool SaveValue(const nlohmann::json& value) const { return Save(value.dump()); }
    bool Append(const std::string& text) const;
    std::optional<std::string> Load() const;
    template <class T>
    std::optional<T> LoadAs() const {
        auto text = Load();
        if (!text) return std::nullopt;
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    bool Delete() const;

    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
};

}  // namespace publisher_sdk
