#include "engine/core/Application.h"

#include <cstdlib>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::string& VersionOverride() {
    static std::string v;
    return v;
}

std::string& LanguageOverride() {
    static std::string v;
    return v;
}

std::string& LastUrl() {
    static std::string v;
    return v;
}

bool& Focused() {
    static bool focused = true;
    return focused;
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::string(v) : fallback;
}

}  // namespace

const std::string& Application::identifier() {
    static const std::string id = "com.mixsip.game";
    return id;
}

const std::string& Application::version() {
    static const std::string v = "1.0.0";
    return VersionOverride().empty() ? v : VersionOverride();
}

const std::string& Application::productName() {
    static const std::string name = "Mix & Sip";
    return name;
}

const std::string& Application::companyName() {
    static const std::string name = "Mix & Sip Studio";
    return name;
}

std::string Application::systemLanguage() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"fr", "French"},     {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},    {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"},
        {"ko", "Korean"},     {"zh", "Chinese"},    {"vi", "Vietnamese"}, {"th", "Thai"},
        {"id", "Indonesian"}, {"tr", "Turkish"},    {"ar", "Arabic"},     {"nl", "Dutch"},
        {"pl", "Polish"},     {"sv", "Swedish"},    {"hi", "Hindi"},      {"uk", "Ukrainian"},
    };
    std::string locale = EnvOr("LC_ALL", EnvOr("LC_MESSAGES", EnvOr("LANG", "en")));
    std::string code = locale.substr(0, 2);
    auto it = names.find(code);
    return it != names.end() ? it->second : "English";
}

const std::string& Application::platform() {
    static const std::string p = "Linux";
    return p;
}

std::filesystem::path Application::persistentDataPath() {
    std::filesystem::path path;
    if (const char* dir = std::getenv("MIXSIP_DATA_DIR"); dir != nullptr && *dir != '\0') {
        path = dir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        path = std::filesystem::path(xdg) / "mixsip";
    } else {
        path = std::filesystem::path(EnvOr("HOME", "/tmp")) / ".local" / "share" / "mixsip";
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the data folder " + path.string() + ": " + ec.message());
    return path;
}

bool Application::isPlaying() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr && rt->IsRunning();
}

bool Application::isFocused() {
    return Focused();
}

int Application::targetFrameRate() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr ? rt->clock().targetFrameRate : -1;
}

void Application::SetTargetFrameRate(int fps) {
    if (Runtime* rt = Runtime::Current()) rt->clock().targetFrameRate = fps;
}

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->Quit();
}

void Application::OpenURL(const std::string& url) {
    LastUrl() = url;
    Log::Info("Open URL: " + url);
}

const std::string& Application::lastOpenedUrl() {
    return LastUrl();
}

Signal<bool>& Application::pauseChanged() {
    static Signal<bool> s;
    return s;
}

Signal<bool>& Application::focusChanged() {
    static Signal<bool> s;
    static Connection tracker = s.Connect([](bool f) { Focused() = f; });
    return s;
}

Signal<>& Application::quitting() {
    static Signal<> s;
    return s;
}

void Application::SetVersionForTesting(const std::string& v) {
    VersionOverride() = v;
}
void Application::SetLanguageForTesting(const std::string& l) {
    LanguageOverride() = l;
}

}  // namespace engine
