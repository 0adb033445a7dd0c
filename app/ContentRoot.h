#pragma once

#include <filesystem>
#include <string>

namespace app {

/// Where the content is, or why it was not found (one line for the user).
struct ContentRootSearch {
    std::filesystem::path root;
    std::string error;
};

/// `environment` ($MIXSIP_CONTENT_DIR) when set, which must then be a folder; else
/// `<executableFolder>/content` (the build tree); else `<executableFolder>/../share/mixsip/content`
/// (an installed program).
ContentRootSearch FindContentRoot(const std::string& environment,
                                  const std::filesystem::path& executableFolder);

/// The folder of the running program, from /proc/self/exe; empty if it cannot be read.
std::filesystem::path ExecutableFolder();

}  // namespace app
