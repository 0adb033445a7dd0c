#pragma once

#include <string_view>

namespace tools::devserver {

/// Data warehouse, second version: one envelope per POST.
inline constexpr std::string_view kEventLogPath = "/event-log-v2";
/// Data warehouse, second version: a JSON array of envelope texts per POST.
inline constexpr std::string_view kBatchEventLogPath = "/batch/event-log-v2";
/// A/B-testing gateway.
inline constexpr std::string_view kAbConfigPath =
    "/kapigateway/abtestingservice/sdk-request/get-config";
/// Remote ad-configuration documents: the prefix, the application identifier, then ".txt".
inline constexpr std::string_view kAdConfigPrefix = "/appconfigs/";
inline constexpr std::string_view kAdConfigSuffix = ".txt";
/// Connectivity probes; each probe host gets a path of its own so the record shows which one the
/// game picked.
inline constexpr std::string_view kProbePath = "/netcheck";
inline constexpr std::string_view kControlPrefix = "/_control/";

/// The single-message reply the game checks for.
inline constexpr std::string_view kEventLogAccepted = "Request processed successfully.";

}  // namespace tools::devserver
