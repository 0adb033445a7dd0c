#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace publisher_sdk {

/// One value of the data pool, never changed once made and shared by every reader: its JSON
/// text and the value that text reads as, each made once, when first asked for. A counter set
/// in this run becomes text only when the pool is saved; a value from the file is read once.
class PoolValue {
public:
    using Ptr = std::shared_ptr<const PoolValue>;

    static Ptr FromText(std::string text);
    /// value must be writable as JSON (no text that is not UTF-8, not nested too deep).
    static Ptr FromValue(nlohmann::json value);
    /// Both known already: the value and the text it was written as.
    static Ptr FromBoth(nlohmann::json value, std::string text);

    const std::string& Text() const;
    /// Null when the text does not read as JSON; error then says why.
    const nlohmann::json* Value(std::string& error) const;

    PoolValue() = default;

private:
    // Set while the value is made, before it is shared: what is known needs no once.
    bool textKnown_ = false;
    bool valueKnown_ = false;
    mutable std::once_flag textOnce_;
    mutable std::once_flag valueOnce_;
    mutable std::optional<std::string> text_;
    mutable std::optional<nlohmann::json> value_;
    mutable std::string error_;
};

}  // namespace publisher_sdk
