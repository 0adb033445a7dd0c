/*
 * Gives a test a known set of locale variables for the length of a scope. The environment belongs
 * to the whole process, so instances must nest and not run beside threads that read it.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Sets the locale variables for a test and puts them back after it.
class LocaleEnvironment {
public:
    LocaleEnvironment(std::optional<std::string> lcAll, std::optional<std::string> lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied at once, because the changes below may invalidate getenv's pointer; nullopt
            // keeps "unset" apart from "set but empty".
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (lcAll) setenv("LC_ALL", lcAll->c_str(), 1);
        if (lang) setenv("LANG", lang->c_str(), 1);
    }
    ~LocaleEnvironment() {
        // saved_[i] belongs to kNames[i], since the constructor pushes one entry per name in
        // order.
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

}  // namespace engine
