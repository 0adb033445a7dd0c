/*
 * Wraps the JSON library's writing, lookup and parsing so that odd input from the wire does not
 * throw.
 */
#include "tools/devserver/JsonText.h"

namespace tools::devserver {

std::string JsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    std::string key(name);
    // The key with the fewest marks wins: if both "id" and "id$" exist, "id" is returned.
    for (int marks = 0; marks <= 3; ++marks, key += '$') {
        if (const auto found = object.find(key); found != object.end()) return &*found;
    }
    return nullptr;
}

nlohmann::json ParseJson(std::string_view text) {
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace tools::devserver
