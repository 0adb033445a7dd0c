/*
 * Reads and writes the SDK's text files below a "data" folder. Each operation first goes through
 * FullPath, which checks the name, adds the extension and creates the folders, so even a read or
 * delete can leave new folders behind. Save builds the new content beside the target and renames
 * it into place, while Read tells a missing file from one it could not read, and Load folds both
 * into an empty result. The data folder itself comes from a cache shared through engine::Service.
 */
#include "publisher_sdk/core/data/ZFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace publisher_sdk {

namespace {

struct CachedDataPath {
    std::mutex mutex;
    std::filesystem::path path;
};

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Judges the text of the path alone, part by part: "Sdk/Data.txt" passes, "../Data.txt" and
// "Sdk/./Data.txt" do not.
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
    auto path = engine::Application::persistentDataPath();
    auto& cached = engine::Service<CachedDataPath>();
    std::lock_guard lock(cached.mutex);
    cached.path = std::move(path);
}

std::filesystem::path ZFile::PersistentDataPath() {
    if (auto* cached = engine::FindService<CachedDataPath>()) {
        std::lock_guard lock(cached->mutex);
        if (!cached->path.empty()) return cached->path;
    }
    return engine::Application::persistentDataPath();
}

std::optional<std::filesystem::path> ZFile::FullPath() const {
    std::string name = fileName_;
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
    // Without this, an empty root would make the path relative to the working directory.
    if (root.empty()) return std::nullopt;
    auto full = root / "data" / relative;
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    if (ec) engine::Log::Warning("Zorvan: cannot create " + full.parent_path().string());
    return full;
}

bool ZFile::Save(const std::string& text) const {
    auto path = FullPath();
    if (!path) return false;
    // In the same folder as the target, so that the rename stays within one file system.
    auto temporary = *path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Write errors may show up only when the buffer is flushed, so this comes before the
        // check; the scope then closes the file before the rename.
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

ZFileRead ZFile::Read() const {
    ZFileRead read;
    auto path = FullPath();
    if (!path) return read;
    std::error_code ec;
    const auto status = std::filesystem::status(*path, ec);
    // Tested before ec, since status can set ec for a path that does not exist as well.
    if (status.type() == std::filesystem::file_type::not_found) return read;
    // From here on an early return reports Unreadable; only a full read to the end changes that.
    read.status = ZFileRead::Status::Unreadable;
    if (ec) {
        read.error = ec.message();
        return read;
    }
    if (!std::filesystem::is_regular_file(status)) {
        read.error = "not a regular file";
        return read;
    }
    std::unique_ptr<std::FILE, FileClose> in(std::fopen(path->c_str(), "rb"));
    if (!in) {
        read.error = std::strerror(errno);
        return read;
    }
    char buffer[16 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), in.get())) > 0)
        read.text.append(buffer, got);
    // fread gives 0 both at the end and on an error. After an error the part already read is
    // dropped, so it cannot pass for the whole text.
    if (std::ferror(in.get()) != 0) {
        read.error = std::strerror(errno);
        read.text.clear();
        return read;
    }
    read.status = ZFileRead::Status::Read;
    return read;
}

std::optional<std::string> ZFile::Load() const {
    ZFileRead read = Read();
    if (read.status != ZFileRead::Status::Read) return std::nullopt;
    return std::move(read.text);
}

bool ZFile::Delete() const {
    auto path = FullPath();
    if (!path) return false;
    std::error_code ec;
    // False both when there was no file and when removing it failed.
    return std::filesystem::remove(*path, ec);
}

}  // namespace publisher_sdk
