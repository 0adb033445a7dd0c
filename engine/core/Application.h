#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Signal.h"

namespace engine {

/// Who the running program is. The program states it at start-up; the engine knows no product.
struct ApplicationIdentity {
    std::string identifier;  // reverse-domain, e.g. "com.example.game"
    std::string productName;
    std::string companyName;
    std::string version;
};

/// Facts about the running application and its notifications. Everything set here belongs to the
/// current runtime, so a new runtime starts with none of it.
class Application {
public:
    /// Set by the program once its runtime exists; empty until then.
    static void SetIdentity(ApplicationIdentity identity);
    static std::string identifier();
    static std::string version();
    static std::string productName();
    static std::string companyName();
    /// English name of the system language, from the locale ("English", "French", ...).
    static std::string systemLanguage();
    static const std::string& platform();  // "Linux"

    /// The folder holding the content (shaders, data). Set by the program; without that,
    /// $MIXSIP_CONTENT_DIR; else empty.
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path contentRoot();
    /// The user's data folder: $MIXSIP_DATA_DIR, else $XDG_DATA_HOME/mixsip, else
    /// ~/.local/share/mixsip. Created on first use.
    static std::filesystem::path persistentDataPath();

    static bool isPlaying();
    static bool isFocused();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Asks the current runtime to quit after this frame.
    static void Quit();
    static void OpenURL(const std::string& url);
    /// The last URL passed to OpenURL in this runtime, for tests and the desktop shell.
    static std::string lastOpenedUrl();

    /// The current runtime's notifications; a runtime must exist.
    static Signal<bool>& pauseChanged();
    static Signal<bool>& focusChanged();
    static Signal<>& quitting();

    /// Overrides for tests, for the current runtime; an empty value restores the default.
    static void SetVersionForTesting(const std::string& version);
    static void SetLanguageForTesting(const std::string& language);
};

}  // namespace engine
