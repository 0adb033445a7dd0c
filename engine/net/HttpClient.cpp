/*
 * Sends blocking HTTP requests through libcurl and returns each outcome, good or bad, as an
 * HttpResponse. Get, PostJson and Download describe the call in a Request and hand it to Perform,
 * which borrows the thread's handle, configures it and runs the transfer. During the run libcurl
 * calls OnHeader, OnBody and OnProgress, which share one Transfer: headers set the status that
 * decides where body bytes go and whether progress counts. Download writes to a temporary file and
 * renames it only after success. Callbacks to the caller run on the thread that made the request.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/net/HttpStatus.h"

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
// Limits only the body quoted in the error text; the response's Body keeps everything.
constexpr std::size_t kErrorBodyLimit = 4096;
// A day is 86,400,000 ms, which fits a long even where that has 32 bits.
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;

bool GlobalInit() {
    // A static local is initialised once even when several threads arrive together. The result is
    // kept, so a failure is logged once and not tried again.
    static const bool ok = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("HttpClient: network library failed to start: ") +
                       curl_easy_strerror(code));
        }
        return code == CURLE_OK;
    }();
    return ok;
}

struct CurlCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

struct SlistCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistCleanup>;

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

CurlHandle& ThreadHandle() {
    // Starts null, is filled when a lease ends, and is freed with its thread.
    thread_local CurlHandle handle;
    return handle;
}

// Keeping one handle per thread keeps its connection and TLS session cache warm. A request
// made from inside a callback of another request finds the slot empty and gets its own.
class HandleLease {
public:
    // Moving the handle out leaves the slot null, which is how a nested request sees that it is
    // taken. curl_easy_init may return null, so users must check Get().
    HandleLease()
        : handle_(ThreadHandle() ? std::move(ThreadHandle()) : CurlHandle(curl_easy_init())) {}
    ~HandleLease() {
        if (!handle_) return;
        // Reset drops all options, and with them the pointers to the finished request's local
        // objects, but keeps open connections for reuse.
        curl_easy_reset(handle_.get());
        // A nested request may have filled the slot in the meantime; then this handle is not
        // stored and is freed with the lease.
        if (!ThreadHandle()) ThreadHandle() = std::move(handle_);
    }
    HandleLease(const HandleLease&) = delete;
    HandleLease& operator=(const HandleLease&) = delete;

    CURL* Get() const { return handle_.get(); }

private:
    CurlHandle handle_;
};

// Only borrows what the caller owns, so everything it points to must outlive the Perform call. A
// non-null json makes the request a POST, and a non-null file makes it a download.
struct Request {
    const std::string& url;
    const HttpOptions& options;
    const std::string* json = nullptr;
    std::FILE* file = nullptr;
    const std::function<void(double)>* onProgress = nullptr;
};

// State of one running request, written by the callbacks and read by Perform and DescribeFailure.
// callbackError holds the reason when a callback itself stops the transfer.
struct Transfer {
    const Request& request;
    HttpResponse response;
    long currentStatus = 0;
    double lastProgress = 0;
    std::string callbackError;
    // Downloads: when a byte last arrived, and how long silence may last.
    std::chrono::steady_clock::time_point lastBytesAt = std::chrono::steady_clock::now();
    // No real byte count is -1, so the first progress call always registers as a change and
    // restarts the stall clock.
    curl_off_t lastBytes = -1;
    double stallSeconds = 0;
};

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.Error = std::move(error);
    return response;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Handles ASCII only and ignores the locale, so header names compare the same everywhere.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

void OnStatusLine(std::string_view line, Transfer& transfer) {
    // "HTTP/1.1 404 Not Found", or "HTTP/2 404" without a reason phrase.
    transfer.currentStatus = 0;
    // Each reply in a redirect chain begins with its own status line. Clearing here means that
    // after a 302 and then a 200 only the headers of the 200 remain.
    transfer.response.StatusText.clear();
    transfer.response.Headers.clear();
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return;
    const std::string_view rest = line.substr(space + 1);
    // Parsing stops at the first character that is not a digit, so "404 Not Found" gives 404. If
    // there is no number, the status stays 0 and does not count as success.
    std::from_chars(rest.data(), rest.data() + rest.size(), transfer.currentStatus);
    const auto reason = rest.find(' ');
    if (reason != std::string_view::npos) {
        transfer.response.StatusText = std::string(Trim(rest.substr(reason + 1)));
    }
}

void OnHeaderLine(std::string_view line, Transfer& transfer) {
    // Only the first colon splits, so values may contain more. The blank line that ends the
    // headers has no colon and is ignored.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string name(Trim(line.substr(0, colon)));
    if (name.empty()) return;
    // Names are stored in lower case, so code that looks up a header must use lower case too.
    std::transform(name.begin(), name.end(), name.begin(), LowerAscii);
    const std::string_view value = Trim(line.substr(colon + 1));
    auto [entry, inserted] = transfer.response.Headers.try_emplace(name, value);
    // Repeated headers are joined in order of arrival: "a" and then "b" become "a, b".
    if (!inserted) entry->second.append(", ").append(value);
}

// Callbacks run inside libcurl's C frames: nothing may escape them.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t bytes = size * count;
    try {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::string_view line = Trim(std::string_view(data, bytes));
        if (line.starts_with("HTTP/")) {
            OnStatusLine(line, transfer);
        } else {
            OnHeaderLine(line, transfer);
        }
        return bytes;
    } catch (...) {
        // libcurl treats a count other than the one it passed as a write error and ends the
        // transfer.
        return 0;
    }
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t bytes = size * count;
    auto& transfer = *static_cast<Transfer*>(user);
    try {
        // Only a 2xx body belongs in a download; redirect and error bodies stay in memory.
        if (transfer.request.file && IsHttpSuccess(transfer.currentStatus)) {
            // A short write, for example on a full disk, stops the transfer, and errno is read
            // straight away before another call can change it.
            if (std::fwrite(data, 1, bytes, transfer.request.file) == bytes) return bytes;
            transfer.callbackError =
                std::string("could not write the download: ") + std::strerror(errno);
            return 0;
        }
        transfer.response.Body.append(data, bytes);
        return bytes;
    } catch (...) {
        transfer.callbackError = "response too large for memory";
        return 0;
    }
}

// Checks for cancellation first, then for a stall, and only then reports progress. Any non-zero
// result makes libcurl abort, and the reason is left in callbackError for DescribeFailure.
int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    const HttpOptions& options = transfer.request.options;
    try {
        if (options.ShouldAbort && options.ShouldAbort()) {
            transfer.callbackError = "cancelled";
            return 1;
        }
    } catch (...) {
        transfer.callbackError = "cancelled: the abort check threw";
        return 1;
    }
    if (transfer.request.file != nullptr && transfer.stallSeconds > 0) {
        const auto at = std::chrono::steady_clock::now();
        // Any change in the byte count restarts the clock. Waiting for the first byte counts as
        // silence too, so a server that accepts the connection but never answers also runs into
        // this limit.
        if (now != transfer.lastBytes) {
            transfer.lastBytes = now;
            transfer.lastBytesAt = at;
        } else if (std::chrono::duration<double>(at - transfer.lastBytesAt).count() >
                   transfer.stallSeconds) {
            char seconds[32];
            std::snprintf(seconds, sizeof(seconds), "%g", transfer.stallSeconds);
            transfer.callbackError = std::string("timed out: no data for ") + seconds + " s";
            return 1;
        }
    }
    const auto* onProgress = transfer.request.onProgress;
    if (onProgress == nullptr || !*onProgress) return 0;
    // Without a known total no fraction can be formed, so such a download reports nothing until
    // the final 1. Bodies of redirects and errors must not move the progress either.
    if (!IsHttpSuccess(transfer.currentStatus) || total <= 0) return 0;
    const double progress = static_cast<double>(now) / static_cast<double>(total);
    // Exactly 1 is kept for "file in place", reported by Download after the rename.
    if (progress <= transfer.lastProgress || progress >= 1) return 0;
    // Reported values therefore only rise: 50 of 200 bytes gives 0.25, and a second call with the
    // same count is skipped.
    transfer.lastProgress = progress;
    try {
        (*onProgress)(progress);
        return 0;
    } catch (const std::exception& e) {
        transfer.callbackError =
            std::string("download cancelled: progress callback threw: ") + e.what();
    } catch (...) {
        transfer.callbackError = "download cancelled: progress callback threw";
    }
    return 1;
}

// Turns seconds into whole milliseconds from 1 up to one day. Zero, negative, infinite and NaN
// values are replaced by the fallback, with a warning that names the setting.
long Milliseconds(double seconds, double fallback, std::string_view what) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Warning("HttpClient: " + std::string(what) + " of " + std::to_string(seconds) +
                     " s is not usable; using " + std::to_string(fallback) + " s");
        seconds = fallback;
    }
    seconds = std::min(seconds, kLongestTimeoutSeconds);
    // At least 1, because libcurl does not take 0 as a very short limit: 0.0002 s rounds to 0 and
    // is raised to 1 ms.
    return std::max(1L, std::lround(seconds * 1000));
}

double StallSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Warning("HttpClient: a stall time-out of " + std::to_string(seconds) +
                     " s is not usable; using " + std::to_string(HttpOptions::DefaultStallSeconds) +
                     " s");
        seconds = HttpOptions::DefaultStallSeconds;
    }
    // Stays in fractional seconds, since OnProgress compares it with elapsed time directly.
    return std::min(seconds, kLongestTimeoutSeconds);
}

// A line break in a name or value would end the header early and start another one, and a colon in
// the name would move the point where it splits. Colons in the value are fine.
bool IsSafeHeader(const std::pair<std::string, std::string>& header) {
    const auto& [name, value] = header;
    return !name.empty() && name.find_first_of(":\r\n") == std::string::npos &&
           value.find_first_of("\r\n") == std::string::npos;
}

void Append(HeaderList& list, const std::string& line) {
    curl_slist* head = curl_slist_append(list.get(), line.c_str());
    // Appending to an existing list returns the same head, so ownership is taken only for the
    // first entry. A null result leaves the list as it was.
    if (head && !list) list.reset(head);
}

HeaderList BuildHeaders(const Request& request) {
    HeaderList list;
    bool hasContentType = false;
    for (const auto& header : request.options.Headers) {
        if (!IsSafeHeader(header)) {
            Log::Warning("HttpClient: skipping malformed request header '" + header.first + "'");
            continue;
        }
        // Evaluated after the check above, so a skipped Content-Type does not suppress the JSON
        // default.
        hasContentType = hasContentType || EqualsIgnoreCase(header.first, "Content-Type");
        Append(list, header.first + ": " + header.second);
    }
    if (request.json) {
        if (!hasContentType) Append(list, "Content-Type: application/json");
        // Without this, curl waits for a "100 Continue" that many servers never send.
        Append(list, "Expect:");
    }
    return list;
}

// A URL without a scheme counts as https because Configure makes that the default protocol.
bool IsHttpsOrSchemeless(const std::string& url) {
    const auto scheme = url.find("://");
    return scheme == std::string::npos || EqualsIgnoreCase(url.substr(0, scheme), "https");
}

// The handle keeps plain pointers to the transfer, the headers, the error buffer and the JSON
// text. All of them must stay alive and in place until curl_easy_perform returns.
void Configure(CURL* handle, Transfer& transfer, curl_slist* headers, char* errorBuffer) {
    const Request& request = transfer.request;
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    // Signals are process-wide; with several threads in transfers they must stay off.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_DEFAULT_PROTOCOL, "https");
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect must not downgrade an https request to plain http.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                     IsHttpsOrSchemeless(request.url) ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The first option checks the certificate chain and the second that the certificate matches
    // the host name; both are needed to know which server answered.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    const HttpOptions& options = request.options;
    const long timeout =
        Milliseconds(options.TimeoutSeconds, HttpOptions::DefaultTimeoutSeconds, "a time-out");
    // The connect limit never exceeds the overall one: 30 s to connect within a 10 s time-out
    // becomes 10 s. An unusable connect value falls back to the overall time-out.
    long connect = timeout;
    if (options.ConnectTimeoutSeconds) {
        connect = std::min(timeout,
                           Milliseconds(*options.ConnectTimeoutSeconds,
                                        static_cast<double>(timeout) / 1000, "a connect time-out"));
    }
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connect);
    if (request.file != nullptr) {
        // A download may take any time as long as bytes keep coming. libcurl's low-speed limit
        // averages over several seconds, so silence after a burst shows late there: the
        // progress callback watches for the silence itself, the limit is a backstop.
        transfer.stallSeconds = StallSeconds(options.StallSeconds);
        // Zero removes the overall limit. TimeoutSeconds still bounds a download's connection
        // phase through the connect limit above.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 0L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // libcurl takes whole seconds here; rounding up, 2.5 to 3, keeps the backstop from being
        // shorter than the stall limit itself.
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                         std::max(1L, static_cast<long>(std::ceil(transfer.stallSeconds))));
    } else {
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout);
    }
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "MixSip/1.0");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    if (request.json) {
        // With an explicit size libcurl does not look for a terminating zero, so the text may
        // contain zero bytes. Setting the fields also turns the request into a POST.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.json->size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.json->data());
    }
    // Downloads need the callback for stall detection even if the caller passed neither a progress
    // nor an abort function.
    if ((request.onProgress && *request.onProgress) || options.ShouldAbort ||
        request.file != nullptr) {
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
        // libcurl leaves progress calls off by default, so without this line OnProgress would
        // never run.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }
}

std::string DescribeFailure(CURLcode code, const Transfer& transfer, const char* errorBuffer) {
    // libcurl knows only that a callback stopped it, so the callback's own reason is more useful.
    // Checking the code keeps that reason from hiding an unrelated failure.
    if (!transfer.callbackError.empty() &&
        (code == CURLE_WRITE_ERROR || code == CURLE_ABORTED_BY_CALLBACK)) {
        return transfer.callbackError;
    }
    std::string text;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            text = "timed out";
            break;
        case CURLE_COULDNT_CONNECT:
            text = "could not connect";
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            text = "could not resolve host";
            break;
        case CURLE_COULDNT_RESOLVE_PROXY:
            text = "could not resolve proxy";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            text = "server certificate rejected";
            break;
        case CURLE_SSL_CONNECT_ERROR:
            text = "secure connection failed";
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            text = "too many redirects";
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
            text = "unsupported protocol";
            break;
        case CURLE_URL_MALFORMAT:
            text = "malformed URL";
            break;
        case CURLE_GOT_NOTHING:
            text = "server closed the connection without replying";
            break;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            text = "connection lost";
            break;
        default:
            text = curl_easy_strerror(code);
            break;
    }
    // The fixed phrase comes first and libcurl's detail, if it left any, follows after a colon.
    if (errorBuffer[0] != '\0') text.append(": ").append(errorBuffer);
    return text;
}

std::string StatusError(const HttpResponse& response) {
    std::string text = "HTTP " + std::to_string(response.Status);
    if (!response.StatusText.empty()) text.append(" ").append(response.StatusText);
    const std::string_view body = Trim(response.Body);
    if (body.empty()) return text + " (empty body)";
    // A trimmed body of 5000 bytes is quoted up to 4096, followed by "... (904 more bytes)".
    text.append(": ").append(body.substr(0, kErrorBodyLimit));
    if (body.size() > kErrorBodyLimit) {
        text.append("... (" + std::to_string(body.size() - kErrorBodyLimit) + " more bytes)");
    }
    return text;
}

HttpResponse Perform(const Request& request) {
    // Endpoints::Url returns an empty string for an unset host, so this is where a missing
    // endpoint becomes a readable error.
    if (request.url.empty()) return Failure("no host configured");
    if (!GlobalInit()) return Failure("network library failed to start");
    // Declared before the objects the handle will point to, so it is released after them, and its
    // reset only discards the pointers.
    HandleLease lease;
    if (!lease.Get()) return Failure("could not create a network handle");

    Transfer transfer{request, {}, 0, 0, {}};
    HeaderList headers = BuildHeaders(request);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Configure(lease.Get(), transfer, headers.get(), errorBuffer);
    const CURLcode code = curl_easy_perform(lease.Get());
    // Headers and body received before the failure are dropped; the caller gets only the error
    // text.
    if (code != CURLE_OK) return Failure(DescribeFailure(code, transfer, errorBuffer));

    HttpResponse response = std::move(transfer.response);
    // libcurl writes a long through this pointer, so Status must keep that type.
    curl_easy_getinfo(lease.Get(), CURLINFO_RESPONSE_CODE, &response.Status);
    if (response.Status == 0) return Failure("no HTTP reply");
    // HTTP/2 replies carry no reason phrase. The name is filled in before StatusError runs, so it
    // appears in the error text as well.
    if (response.StatusText.empty()) response.StatusText = HttpStatusName(response.Status);
    response.Ok = IsHttpSuccess(response.Status);
    if (!response.Ok) response.Error = StatusError(response);
    return response;
}

// Stays in the destination's folder, so the later rename does not cross file systems. The process
// id separates processes and the counter separates calls within one: "map.bin" may become
// "map.bin.4242-0.part".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& destination) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = destination;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".part";
    return temp;
}

}  // namespace

HttpClient::HttpClient() {
    // Starts the library early; the result can be ignored because Perform asks again and gets the
    // stored answer.
    GlobalInit();
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpResponse HttpClient::Get(const std::string& url, const HttpOptions& options) const {
    return Perform({url, options});
}

HttpResponse HttpClient::PostJson(const std::string& url, const std::string& json,
                                  const HttpOptions& options) const {
    return Perform({url, options, &json});
}

HttpResponse HttpClient::Download(const std::string& url, const std::filesystem::path& destination,
                                  std::function<void(double progress01)> onProgress,
                                  const HttpOptions& options) const {
    // Tested here as well as in Perform, so that a call without a URL creates no folder or file.
    if (url.empty()) return Failure("no host configured");
    if (!destination.has_filename()) return Failure("no file name to download into");
    std::error_code error;
    if (destination.has_parent_path()) {
        std::filesystem::create_directories(destination.parent_path(), error);
        if (error) {
            return Failure("could not create folder " + destination.parent_path().string() + ": " +
                           error.message());
        }
    }
    const std::filesystem::path temp = TemporaryPathFor(destination);
    FilePtr file(std::fopen(temp.c_str(), "wb"));
    if (!file) return Failure("could not create " + temp.string() + ": " + std::strerror(errno));

    // onProgress may be an empty function; Configure and OnProgress both test it before use.
    HttpResponse response = Perform({url, options, nullptr, file.get(), &onProgress});
    // Closing flushes buffered bytes, so a full disk may show only here, and it must happen before
    // the rename. release() gives up ownership first, so the file is not closed a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (response.Ok && !closed) {
        response.Ok = false;
        response.Error = "could not finish writing " + temp.string();
    }
    if (response.Ok) {
        // Replaces an existing destination in one step, so readers see either the old file or the
        // complete new one.
        std::filesystem::rename(temp, destination, error);
        if (error) {
            response.Ok = false;
            response.Error =
                "could not move the download to " + destination.string() + ": " + error.message();
        }
    }
    if (!response.Ok) {
        // Every failure after the file was created ends here. The outcome of the removal is
        // ignored, so the first error stays the one reported.
        std::filesystem::remove(temp, error);
        return response;
    }
    if (onProgress) {
        try {
            // The file is already in place, so an exception from the callback is logged and the
            // response stays successful.
            onProgress(1.0);
        } catch (const std::exception& e) {
            Log::Warning(std::string("HttpClient: download progress callback threw: ") + e.what());
        } catch (...) {
            Log::Warning("HttpClient: download progress callback threw");
        }
    }
    return response;
}

}  // namespace engine
