/*
 * Saves one environment variable on construction and restores it on destruction, including the
 * case where it was not set at all.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace engine::rendertest {

/// Leaves one environment variable as the test found it.
class ScopedVariable {
public:
    explicit ScopedVariable(const char* name) : name_(name) {
        // Copied, because changing the variable may invalidate the pointer from getenv.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~ScopedVariable() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void Set(const char* value) { setenv(name_, value, 1); }
    void Unset() { unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace engine::rendertest
