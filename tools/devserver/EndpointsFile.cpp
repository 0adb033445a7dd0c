/*
 * Builds the JSON that maps host names to addresses on this server and writes it to disk by way of
 * a temporary sibling file.
 */
#include "tools/devserver/EndpointsFile.h"

#include <fstream>
#include <system_error>

#include "tools/devserver/Paths.h"

namespace tools::devserver {

const std::vector<HostRole>& HostRoles() {
    static const std::vector<HostRole> roles = {
        {"dwh", ""},
        {"abtesting", ""},
        {"adsconfig", ""},
        {"netcheck", kProbePath},
        {"netcheck_fa", "/netcheck_fa"},
        {"netcheck_zh", "/netcheck_zh"},
    };
    return roles;
}

nlohmann::json EndpointsDocument(const std::string& baseUrl) {
    nlohmann::json hosts = nlohmann::json::object();
    for (const HostRole& role : HostRoles()) {
        // An empty path yields baseUrl itself, as for "dwh"; "netcheck_fa" gets baseUrl followed
        // by /netcheck_fa.
        hosts[std::string(role.name)] = baseUrl + std::string(role.path);
    }
    return {{"hosts", hosts}};
}

bool WriteEndpointsFile(const std::filesystem::path& file, const std::string& baseUrl) {
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << EndpointsDocument(baseUrl).dump(2) << '\n';
        // Also catches a failed open, since the stream then stays in its failed state. Leaving
        // this scope closes the file before the rename.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (!error) return true;
    // The error_code overload keeps a failed removal from throwing; the result is false either
    // way.
    std::filesystem::remove(partial, error);
    return false;
}

}  // namespace tools::devserver
