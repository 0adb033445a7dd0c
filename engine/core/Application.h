#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Signal.h"

namespace engine {

/// Facts about the running application and its process-wide notifications.
class Application {
public:
    static const std::string& identifier();  // "com.mixsip.game"
    static const std::string& version();
    static const std::string& productName();
    static const std::string& companyName();
    /// English name of the system language, from the locale ("English", "French", ...).
    static std::string systemLanguage();
    static const std::string& platform();  // "Linux"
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
    /// The last URL passed to OpenURL, for tests and the desktop shell.
    static const std::string& lastOpenedUrl();

    static Signal<bool>& pauseChanged();
    static Signal<bool>& focusChanged();
    static Signal<>& quitting();

    /// Overrides for tests; an empty value restores the default.
    static void SetVersionForTesting(const std::string& version);
    static void SetLanguageForTesting(const std::string& language);
};

}  // namespace engine
