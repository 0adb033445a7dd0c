/*
 * Converts the stored text on each read, strictly: the whole text must fit the type or a
 * FormatException is thrown. Static values return early, before any parsing.
 */
#include "platform/remote_config/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

// Takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void Fail(const std::string& text, const char* type) {
    throw FormatException("'" + text + "' is not a " + type);
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    if (source_ == ValueSource::StaticValue) return false;
    const std::string word = Lower(text_);
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"}) {
        if (word == yes) return true;
    }
    // Empty text counts as false here, whereas both number reads reject it.
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""}) {
        if (word == no) return false;
    }
    Fail(text_, "boolean");
}

int64_t ConfigValue::LongValue() const {
    if (source_ == ValueSource::StaticValue) return 0;
    int64_t value = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    // std::from_chars accepts a minus but no plus, so "+5" is read from the 5.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // "12x" stops short of the end, and 9223372036854775808 sets an out-of-range error; both
    // throw.
    if (text_.empty() || ec != std::errc() || ptr != end) Fail(text_, "whole number");
    return value;
}

double ConfigValue::DoubleValue() const {
    if (source_ == ValueSource::StaticValue) return 0;
    char* end = nullptr;
    const double value = std::strtod(text_.c_str(), &end);
    // std::strtod skips leading spaces, so " 1.5" needs its own check; "1.5 " fails because
    // parsing stops before the end.
    if (text_.empty() || std::isspace(static_cast<unsigned char>(text_[0])) ||
        end != text_.c_str() + text_.size()) {
        Fail(text_, "number");
    }
    return value;
}

}  // namespace platform
