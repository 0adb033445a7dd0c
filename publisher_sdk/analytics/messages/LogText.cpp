#include "publisher_sdk/analytics/messages/LogText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace publisher_sdk {

namespace {

// Printable ASCII without quote or backslash is written unchanged by the general escaping.
bool Plain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7f && c != '"' && c != '\\';
    });
}

void AppendString(std::string& out, const std::string& text) {
    if (Plain(text)) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += LogJson(text).dump();
    }
}

}  // namespace

std::string LogText(const LogJson& json) {
    if (!json.is_object()) return json.dump();
    std::string out;
    out.reserve(4096);
    out += '{';
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        if (value.is_string()) {
            AppendString(out, value.get_ref<const std::string&>());
        } else if (value.is_number_integer()) {
            out += value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                              : std::to_string(value.get<std::int64_t>());
        } else if (value.is_null()) {
            out += "null";  // two dozen members, each a writer of its own otherwise
        } else if (value.is_boolean()) {
            out += value.get<bool>() ? "true" : "false";
        } else {
            out += value.dump();
        }
    }
    out += '}';
    return out;
}

}  // namespace publisher_sdk
