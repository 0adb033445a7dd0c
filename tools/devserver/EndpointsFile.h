#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tools::devserver {

/// A host name the game looks up, and the path on this server that stands in for it. Hosts
/// whose paths the game appends itself point at the server's root.
struct HostRole {
    std::string_view name;
    std::string_view path;
};

/// Every host the game reads: the warehouse ("dwh"), the A/B gateway ("abtesting"), the
/// ad-configuration documents ("adsconfig") and the three connectivity probes, which the game
/// requests as they stand.
const std::vector<HostRole>& HostRoles();

/// {"hosts": {name: baseUrl + path, ...}} for every role.
nlohmann::json EndpointsDocument(const std::string& baseUrl);

/// Written to a sibling file first and renamed, so a game starting meanwhile never reads half of
/// it. False when it cannot be written.
bool WriteEndpointsFile(const std::filesystem::path& file, const std::string& baseUrl);

}  // namespace tools::devserver
