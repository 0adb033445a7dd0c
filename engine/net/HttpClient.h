#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    /// Only a completed transfer with a 2xx status.
    bool Ok = false;
    /// 0 when no complete reply arrived (no host, refused, timed out, ...).
    long Status = 0;
    /// Reason phrase from the status line, or the standard one when the server sent none.
    std::string StatusText;
    std::string Body;
    /// Empty when Ok. For a non-2xx reply: "HTTP <code> <reason>: <body>" (body capped at 4 KiB;
    /// the whole body stays in Body).
    std::string Error;
    /// Names lower-cased; repeated headers joined with ", ".
    std::map<std::string, std::string> Headers;
};

struct HttpOptions {
    static constexpr double DefaultTimeoutSeconds = 10;
    static constexpr double DefaultStallSeconds = 30;

    /// Seconds. A request: the whole transfer. A download: only until connected, since a large
    /// file on a slow line may take any time; StallSeconds bounds it instead. A value that is
    /// not positive falls back to the default with a warning.
    double TimeoutSeconds = DefaultTimeoutSeconds;
    /// Seconds to connect; unset, the time-out above. Never longer than that time-out.
    std::optional<double> ConnectTimeoutSeconds;
    /// Seconds without a single byte after which a download fails (checked about once a second).
    double StallSeconds = DefaultStallSeconds;
    std::vector<std::pair<std::string, std::string>> Headers;
    /// Asked during the transfer (at least about once a second); true aborts it.
    std::function<bool()> ShouldAbort;
};

/// Blocking HTTP(S) over libcurl; call it from worker threads, several at a time if needed.
/// Certificates and host names are always verified. A URL without a scheme means https.
/// Each thread keeps one connection handle so repeated requests reuse connections.
class HttpClient {
public:
    HttpClient();

    HttpResponse Get(const std::string& url, const HttpOptions& options = {}) const;
    /// Sends Content-Type: application/json unless the options name another Content-Type.
    HttpResponse PostJson(const std::string& url, const std::string& json,
                          const HttpOptions& options = {}) const;
    /// Streams into a temporary file beside the destination and renames it into place only
    /// on success, so a failed download leaves any existing file untouched. It has no limit on
    /// its whole length, only on connecting and on stalls (see HttpOptions). onProgress (may be
    /// empty) runs on the calling thread with values rising towards 1; exactly 1 is reported
    /// once the file is in place. Body stays empty on success.
    HttpResponse Download(const std::string& url, const std::filesystem::path& destination,
                          std::function<void(double progress01)> onProgress,
                          const HttpOptions& options = {}) const;

    static HttpClient& Shared();
};

}  // namespace engine
