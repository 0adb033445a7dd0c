/*
 * Decides which culture name numbers are formatted in. Current returns the override if one is set
 * and otherwise works the name out from the environment on each call. ReadOverride and
 * WriteOverride pick the same slot, the runtime's service or the process-wide variable, by whether
 * a runtime exists at that moment; only the process-wide one is locked here.
 */
#include "engine/text/Culture.h"

#include <unicode/locid.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

struct CultureOverride {
    std::string name;
};

// Used while no runtime exists (formatting from a tool or a test without one).
std::mutex processMutex;
CultureOverride processOverride;

std::string ReadOverride() {
    if (Runtime::Current() != nullptr) {
        const auto* current = FindService<CultureOverride>();
        return current != nullptr ? current->name : std::string();
    }
    std::lock_guard<std::mutex> lock(processMutex);
    return processOverride.name;
}

void WriteOverride(const std::string& name) {
    if (Runtime::Current() != nullptr) {
        Service<CultureOverride>().name = name;
        return;
    }
    std::lock_guard<std::mutex> lock(processMutex);
    processOverride.name = name;
}

// An empty variable counts as unset, so an empty LC_ALL lets LC_NUMERIC decide.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::string Culture::FromPosixLocale(const std::string& locale) {
    // Without a dot or at sign the search gives npos and the whole string is kept. "C.UTF-8" is
    // cut to "C" and so counts as no culture.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}

std::string Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (const char* value = Env(variable)) {
            std::string name = FromPosixLocale(value);
            if (!name.empty() && IsKnown(name)) return name;
            // A set but unusable variable still decides, as the C library's lookup does.
            return "en-US";
        }
    }
    return "en-US";
}

std::string Culture::Current() {
    std::string chosen = ReadOverride();
    return chosen.empty() ? FromEnvironment() : chosen;
}

bool Culture::IsKnown(const std::string& name) {
    if (name.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    if (U_FAILURE(status) || locale.isBogus() || *locale.getLanguage() == '\0') return false;
    // ICU accepts any well-formed tag; a culture is known when its language has data.
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        // Compares the language only, so a region without data still passes. The std::string makes
        // this a text comparison; two const char* would compare addresses.
        if (std::string(available[i].getLanguage()) == locale.getLanguage()) return true;
    }
    return false;
}

bool Culture::SetCurrent(const std::string& name) {
    if (!name.empty() && !IsKnown(name)) {
        Log::Warning("Culture '" + name + "' is unknown; keeping '" + Current() + "'");
        return false;
    }
    WriteOverride(name);
    return true;
}

// Saves the raw override, not Current(): with none set, the destructor then clears it again
// instead of pinning the environment's culture. Nested scopes must end in reverse order.
ScopedCulture::ScopedCulture(const std::string& name) : previous_(ReadOverride()) {
    Culture::SetCurrent(name);
}

ScopedCulture::~ScopedCulture() {
    WriteOverride(previous_);
}

}  // namespace engine
