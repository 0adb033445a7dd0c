/*
 * Finds the content folder at start-up, reporting failure as text instead of throwing. A result
 * carries either a root or an error, never both.
 */
#include "app/ContentRoot.h"

#include <system_error>

namespace app {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    // With an error code, an unreadable or missing path counts as not a folder instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

ContentRootSearch FindContentRoot(const std::string& environment,
                                  const std::filesystem::path& executableFolder) {
    if (!environment.empty()) {
        // Named on purpose: falling back to another copy would hide the mistake.
        if (IsFolder(environment)) return {environment, {}};
        return {{}, "MIXSIP_CONTENT_DIR is " + environment + ", which is not a folder"};
    }
    const std::filesystem::path candidates[] = {
        executableFolder / "content",
        executableFolder / ".." / "share" / "mixsip" / "content",
    };
    for (const auto& candidate : candidates) {
        // With an empty executable folder the candidates would be relative to the working
        // directory, so they are skipped.
        if (!executableFolder.empty() && IsFolder(candidate)) {
            // Normalizing turns /usr/bin/../share/mixsip/content into /usr/share/mixsip/content.
            return {candidate.lexically_normal(), {}};
        }
    }
    return {{},
            "no content folder: looked in " + candidates[0].string() + " and " +
                candidates[1].lexically_normal().string() + "; set MIXSIP_CONTENT_DIR"};
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace app
