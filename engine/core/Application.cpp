/*
 * Answers questions about the running program from three sources: a per-runtime state object, the
 * process environment, and the runtime itself. Setters reach the state through a helper that logs
 * and gives up when no runtime exists, while getters look it up and fall back to a default when
 * there is none. The notification accessors hand out signals living in that same state, so
 * subscriptions belong to one runtime.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

/// What the program and the tests set for one runtime, and its notifications.
struct ApplicationState {
    ApplicationState() {
        // The state follows its own signal, so whoever emits focusChanged need not update the flag
        // as well. The handler captures this, so the object must stay at the address where it was
        // built.
        focusTracker = focusChanged.Connect([this](bool now) { focused = now; });
    }

    ApplicationIdentity identity;
    std::filesystem::path contentRoot;
    std::string versionOverride;
    std::string languageOverride;
    std::string lastUrl;
    bool focused = true;
    Signal<bool> pauseChanged;
    Signal<bool> focusChanged;
    Signal<> quitting;
    // Declared after focusChanged because members are destroyed in reverse order: the connection
    // ends while the signal and the flag it writes still exist.
    Connection focusTracker;
};

// May be null, so each getter checks the result before reading from it.
const ApplicationState* Current() {
    return FindService<ApplicationState>();
}

/// The current runtime's state for a setter; null (logged) when there is no runtime to hold it.
ApplicationState* ForChange(const char* what) {
    // Checked before Service is asked for the state, so a setter called too early ends in a log
    // line and a dropped value. The text in what completes the message.
    if (Runtime::Current() == nullptr) {
        Log::Error(std::string("Application: no runtime to keep the ") + what +
                   "; create the runtime first");
        return nullptr;
    }
    return &Service<ApplicationState>();
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v != nullptr && *v != '\0' ? std::string(v) : fallback;
}

}  // namespace

void Application::SetIdentity(ApplicationIdentity identity) {
    if (auto* state = ForChange("identity")) state->identity = std::move(identity);
}

std::string Application::identifier() {
    const auto* state = Current();
    return state != nullptr ? state->identity.identifier : std::string();
}

std::string Application::version() {
    const auto* state = Current();
    if (state == nullptr) return {};
    // With identity version "1.2" and override "9.0" this gives "9.0"; setting the override back
    // to "" gives "1.2" again.
    return state->versionOverride.empty() ? state->identity.version : state->versionOverride;
}

std::string Application::productName() {
    const auto* state = Current();
    return state != nullptr ? state->identity.productName : std::string();
}

std::string Application::companyName() {
    const auto* state = Current();
    return state != nullptr ? state->identity.companyName : std::string();
}

std::string Application::systemLanguage() {
    if (const auto* state = Current(); state != nullptr && !state->languageOverride.empty()) {
        return state->languageOverride;
    }
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"fr", "French"},     {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},    {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"},
        {"ko", "Korean"},     {"zh", "Chinese"},    {"vi", "Vietnamese"}, {"th", "Thai"},
        {"id", "Indonesian"}, {"tr", "Turkish"},    {"ar", "Arabic"},     {"nl", "Dutch"},
        {"pl", "Polish"},     {"sv", "Swedish"},    {"hi", "Hindi"},      {"uk", "Ukrainian"},
    };
    // The outermost name wins: LC_ALL, then LC_MESSAGES, then LANG. With only LANG=de_DE.UTF-8
    // set, the locale is that string, the code is "de" and the result is "German".
    std::string locale = EnvOr("LC_ALL", EnvOr("LC_MESSAGES", EnvOr("LANG", "en")));
    std::string code = locale.substr(0, 2);
    auto it = names.find(code);
    // Locales without a language code end here too: "C" stays "C", is not in the table and gives
    // "English".
    return it != names.end() ? it->second : "English";
}

const std::string& Application::platform() {
    static const std::string p = "Linux";
    return p;
}

void Application::SetContentRoot(std::filesystem::path root) {
    if (auto* state = ForChange("content root")) state->contentRoot = std::move(root);
}

std::filesystem::path Application::contentRoot() {
    if (const auto* state = Current(); state != nullptr && !state->contentRoot.empty()) {
        return state->contentRoot;
    }
    // Read from the environment on each call, not stored in the state, so a root set later by the
    // program takes over at once.
    return EnvOr("MIXSIP_CONTENT_DIR", "");
}

std::filesystem::path Application::persistentDataPath() {
    std::filesystem::path path;
    // This folder is used exactly as given; the two fallbacks below append a "mixsip" folder
    // because their bases are shared with other programs.
    if (const char* dir = std::getenv("MIXSIP_DATA_DIR"); dir != nullptr && *dir != '\0') {
        path = dir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        path = std::filesystem::path(xdg) / "mixsip";
    } else {
        path = std::filesystem::path(EnvOr("HOME", "/tmp")) / ".local" / "share" / "mixsip";
    }
    std::error_code ec;
    // The error_code overload reports a failure by value instead of throwing, and an existing
    // folder is no error. The path is returned even after a failure, so callers still have to
    // handle files that won't open.
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the data folder " + path.string() + ": " + ec.message());
    return path;
}

bool Application::isPlaying() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->IsRunning();
}

bool Application::isFocused() {
    const auto* state = Current();
    // Without a state the answer is true, matching the flag's initial value.
    return state == nullptr || state->focused;
}

int Application::targetFrameRate() {
    Runtime* rt = Runtime::Current();
    // -1 is also the clock's own initial value, so callers see the same number before and after
    // the runtime is created.
    return rt != nullptr ? rt->clock().targetFrameRate : -1;
}

void Application::SetTargetFrameRate(int fps) {
    // Without a runtime the request is dropped silently, unlike the setters that go through
    // ForChange.
    if (Runtime* rt = Runtime::Current()) rt->clock().targetFrameRate = fps;
}

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->Quit();
}

// Records and logs the address but launches nothing itself. The log line is written even when
// there is no runtime to remember the URL.
void Application::OpenURL(const std::string& url) {
    if (auto* state = ForChange("opened URL")) state->lastUrl = url;
    Log::Info("Open URL: " + url);
}

std::string Application::lastOpenedUrl() {
    const auto* state = Current();
    return state != nullptr ? state->lastUrl : std::string();
}

Signal<bool>& Application::pauseChanged() {
    return Service<ApplicationState>().pauseChanged;
}

Signal<bool>& Application::focusChanged() {
    return Service<ApplicationState>().focusChanged;
}

Signal<>& Application::quitting() {
    return Service<ApplicationState>().quitting;
}

void Application::SetVersionForTesting(const std::string& v) {
    if (auto* state = ForChange("version override")) state->versionOverride = v;
}

void Application::SetLanguageForTesting(const std::string& l) {
    if (auto* state = ForChange("language override")) state->languageOverride = l;
}

}  // namespace engine
