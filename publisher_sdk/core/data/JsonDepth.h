#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace publisher_sdk::detail {

/// The deepest nesting the SDK reads or writes. Turning a value into text recurses once per
/// level, so far deeper input would overflow the stack.
inline constexpr std::size_t MaxJsonDepth = 100;

/// Nesting depth of arrays and objects in a JSON text, found without parsing it (0 for a
/// scalar). Brackets inside strings do not count.
std::size_t TextDepth(std::string_view text);

/// Nesting depth of a value, found without recursion.
std::size_t ValueDepth(const nlohmann::json& value);

}  // namespace publisher_sdk::detail
