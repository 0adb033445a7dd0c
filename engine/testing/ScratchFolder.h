/*
 * Gives a test its own directory under the system temp path, with helpers to list, write and read
 * files in it. The constructor creates the directory, the destructor removes it, and deleted
 * copying keeps one owner per path. Write and Read take full paths, such as those operator/
 * builds.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine::testing {

/// A temporary folder removed with its contents at the end of the test. Unique per process and
/// instance: ctest runs test cases as parallel processes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "mixsip-test") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A crashed run may have left a folder under a process id that is now reused, so it is
        // removed first; both calls here throw on failure.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // directory_iterator gives no fixed order, so sort the names before comparing them with a
    // list.
    std::vector<std::string> FileNames(const std::string& subfolder = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_ / subfolder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    static void Write(const std::filesystem::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
