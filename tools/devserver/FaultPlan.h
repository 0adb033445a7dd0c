#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::devserver {

/// What the server does to a request instead of its normal reply.
enum class FaultKind {
    Status500,  ///< status 500, a short text body
    Empty,      ///< status 200, empty body
    Garbage,    ///< status 200, a body that is neither the expected text nor JSON
    Stall,      ///< the reply waits `stall`, long enough for the client to give up
};

/// "500", "empty", "garbage", "stall"; nothing for any other name.
std::optional<FaultKind> FaultKindFromName(std::string_view name);
std::string_view FaultName(FaultKind kind);

struct Fault {
    FaultKind kind = FaultKind::Status500;
    std::chrono::milliseconds stall{0};
};

/// Faults queued for the next requests of a path, or of any path, plus a delay added to every
/// reply. Thread-safe.
class FaultPlan {
public:
    /// An empty path means every path. Rules apply in the order they were added.
    void Add(const std::string& path, Fault fault, int count);
    /// Consumes one use of the first rule that matches `path`.
    std::optional<Fault> Take(std::string_view path);

    /// A path's own latency wins over the one for every path (empty path); zero removes it.
    void SetLatency(const std::string& path, std::chrono::milliseconds latency);
    std::chrono::milliseconds Latency(const std::string& path) const;

    void Clear();

private:
    struct Rule {
        std::string path;
        Fault fault;
        int remaining = 0;
    };
    mutable std::mutex mutex_;
    std::vector<Rule> rules_;
    std::map<std::string, std::chrono::milliseconds, std::less<>> latency_;
};

}  // namespace tools::devserver
