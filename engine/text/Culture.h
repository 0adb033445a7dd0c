#pragma once

#include <string>

namespace engine {

/// The culture that numbers are written in, as a BCP 47 name ("en-US", "de-DE"). By default the
/// environment's (LC_ALL, then LC_NUMERIC, then LANG: "de_DE.UTF-8" reads as "de-DE"), falling
/// back to "en-US" when that is unset, "C" or "POSIX". An override belongs to the current
/// runtime (process-wide while none exists), so a new runtime starts on the environment's.
class Culture {
public:
    static std::string Current();
    /// An empty name clears the override. An unknown culture is logged and ignored.
    static bool SetCurrent(const std::string& name);
    static std::string FromEnvironment();
    /// "de_DE.UTF-8@euro" -> "de-DE"; empty for "", "C" and "POSIX".
    static std::string FromPosixLocale(const std::string& locale);
    /// Whether the number library knows the culture's language.
    static bool IsKnown(const std::string& name);
};

/// Sets the culture for a scope and puts the previous override back after it. For tests.
class ScopedCulture {
public:
    explicit ScopedCulture(const std::string& name);
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    std::string previous_;
};

}  // namespace engine
