#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tools::devserver {

/// Compact JSON text. Bodies from the wire may hold invalid UTF-8; it is replaced, never thrown.
std::string JsonText(const nlohmann::json& value);

/// A member of a message by its field name, whatever key mark it was written with ("name",
/// "name$", "name$$", "name$$$"); nullptr when absent or when `object` is not an object.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name);

/// Parses without throwing; a discarded value when `text` is not JSON.
nlohmann::json ParseJson(std::string_view text);

}  // namespace tools::devserver
