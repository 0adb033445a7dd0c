/*
 * Reads and writes small text files below the data folder. Every file operation first goes through
 * FullPath, which checks the name, adds the extension and creates the folders, and gives up if
 * that yields no path. The data folder is cached once under a mutex, with the engine as fallback.
 */
#include "publisher_sdk/core/ZFile.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace publisher_sdk {

namespace {

std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}
std::filesystem::path& CachedPath() {
    static std::filesystem::path path;
    return path;
}

// Accepts only names that stay below the folder they are joined to. The root name check also
// catches a Windows name such as "C:x", which has a drive but is not absolute.
bool IsSafeRelative(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    for (const auto& part : name) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return true;
}

}  // namespace

ZFile::ZFile(std::string fileName) : fileName_(std::move(fileName)) {}

void ZFile::CachePersistentDataPath() {
    // Asked before the lock is taken, so the mutex covers only the assignment.
    auto path = engine::Application::persistentDataPath();
    std::lock_guard lock(PathMutex());
    CachedPath() = std::move(path);
}

std::filesystem::path ZFile::PersistentDataPath() {
    {
        std::lock_guard lock(PathMutex());
        if (!CachedPath().empty()) return CachedPath();
    }
    return engine::Application::persistentDataPath();
}

std::optional<std::filesystem::path> ZFile::FullPath() const {
    std::string name = fileName_;
    // A bare ".txt" already ends in the extension and would otherwise pass as a file without a
    // name.
    if (name.empty() || name == ".txt") {
        engine::Log::Error("Zorvan: refused an empty file name");
        return std::nullopt;
    }
    if (!name.ends_with(".txt")) name += ".txt";
    const std::filesystem::path relative(name);
    if (!IsSafeRelative(relative)) {
        engine::Log::Error("Zorvan: refused file name \"" + fileName_ + "\"");
        return std::nullopt;
    }
    const auto root = PersistentDataPath();
    if (root.empty()) return std::nullopt;
    // "Sdk/Data" has become "Sdk/Data.txt" by now and ends up as data/Sdk/Data.txt under the root.
    auto full = root / "data" / relative;
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    // Only logged; the caller's own open then fails and reports it.
    if (ec) engine::Log::Warning("Zorvan: cannot create " + full.parent_path().string());
    return full;
}

bool ZFile::Save(const std::string& text) const {
    auto path = FullPath();
    if (!path) return false;
    auto temporary = *path;
    // Written next to the target, so the rename stays within one folder and does not have to copy
    // between file systems.
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows can refuse while the
        // file is open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings buffered write errors into the stream state that is tested next.
        out.flush();
        if (!out) {
            engine::Log::Warning("Zorvan: cannot write " + temporary.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, *path, ec);
    if (ec) {
        engine::Log::Warning("Zorvan: cannot replace " + path->string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool ZFile::Append(const std::string& text) const {
    auto path = FullPath();
    if (!path) return false;
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    out << text;
    if (!out) {
        engine::Log::Warning("Zorvan: cannot append to " + path->string());
        return false;
    }
    return true;
}

std::optional<std::string> ZFile::Load() const {
    auto path = FullPath();
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it loads as an empty string, while a
    // file that cannot be opened gives nullopt.
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool ZFile::Delete() const {
    auto path = FullPath();
    if (!path) return false;
    std::error_code ec;
    // False both when there was no file and when removal failed; the error code form does not
    // throw.
    return std::filesystem::remove(*path, ec);
}

}  // namespace publisher_sdk
