#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

/// A text that does not convert to the type asked for.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where a remote-configuration value came from.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

/// One value of the remote-configuration vendor: a text converted on each read, as the
/// vendor converts it. A static value (no default, nothing fetched) reads as false, 0 or "".
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    ValueSource Source() const { return source_; }
    const std::string& StringValue() const { return text_; }
    /// Throw FormatException when the text is not of that type.
    bool BooleanValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace platform
