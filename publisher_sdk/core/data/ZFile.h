#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "publisher_sdk/core/data/JsonDepth.h"

namespace publisher_sdk {

/// What reading a file found. A file that exists but cannot be read is not a missing file: its
/// content may still matter, so callers must not write over it.
struct ZFileRead {
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    std::string text;
    /// Why an existing file could not be read.
    std::string error;
};

/// A text file of the SDK under the app's data folder, in the sub-folder "data". The name is
/// the SDK's own ("Sdk/Data"), never outside input: names that are absolute or climb out with
/// ".." are refused. ".txt" is appended unless present. Errors are logged, never thrown.
class ZFile {
public:
    explicit ZFile(std::string fileName);

    /// Start-up hook before the splash screen: caches the data folder for the current runtime.
    static void CachePersistentDataPath();
    /// The cached data folder; the engine's data folder when nothing was cached.
    static std::filesystem::path PersistentDataPath();

    /// Empty when the name is refused. Creates the folders.
    std::optional<std::filesystem::path> FullPath() const;

    /// Replaces the file as a whole: a crash mid-write leaves the previous content.
    bool Save(const std::string& text) const;
    bool SaveValue(const nlohmann::json& value) const { return Save(value.dump()); }
    bool Append(const std::string& text) const;
    ZFileRead Read() const;
    /// The text; empty when the file is missing or unreadable.
    std::optional<std::string> Load() const;
    /// Empty also when the text is not JSON of T or is nested too deep.
    template <class T>
    std::optional<T> LoadAs() const {
        auto text = Load();
        if (!text || detail::TextDepth(*text) > detail::MaxJsonDepth) return std::nullopt;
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
