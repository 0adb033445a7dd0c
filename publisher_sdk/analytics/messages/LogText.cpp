/*
 * Writes JSON text by hand for the common simple cases and leaves the rest to the library's
 * dump(). Strings take the short way only if a byte table shows that nothing needs escaping. Both
 * ways must give the same bytes, since a message may be written directly or through a LogJson
 * value.
 */
#include "publisher_sdk/analytics/messages/LogText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace publisher_sdk {

namespace {

// Printable ASCII without quote or backslash is written unchanged by the general escaping.
constexpr std::array<bool, 256> PlainBytes = [] {
    // Bytes not set here stay false: control characters, 0x7f and above, the quote and the
    // backslash.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The cast matters: where char is signed, a byte like 0xC3 would become a negative index. Empty
// text counts as plain.
bool Plain(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return PlainBytes[static_cast<unsigned char>(c)]; });
}

// Must match MarkedName, which supplies the mark when a name is not plain.
constexpr std::string_view Marks(KeyMark mark) {
    switch (mark) {
        case KeyMark::None:
            return "";
        case KeyMark::Sort:
            return "$";
        case KeyMark::Dist:
            return "$$";
        case KeyMark::All:
            return "$$$";
    }
    return "";
}

}  // namespace

void AppendLogString(std::string& out, std::string_view text) {
    if (Plain(text)) {
        out += '"';
        out += text;
        out += '"';
    } else {
        // dump() adds the quotes itself, so a"b comes out as "a\"b".
        out += LogJson(text).dump(-1, ' ', false, LogJson::error_handler_t::replace);
    }
}

void AppendLogName(std::string& out, std::string_view name, KeyMark mark) {
    // Names are this SDK's own literals: plain, so written without a copy of their own.
    if (!Plain(name)) {
        AppendLogString(out, MarkedName(name, mark));
        out += ':';
        return;
    }
    // The name level with KeyMark::Sort gives "level$": here.
    out += '"';
    out += name;
    out += Marks(mark);
    out += "\":";
}

void AppendLogValue(std::string& out, const LogJson& value) {
    if (value.is_string()) {
        AppendLogString(out, value.get_ref<const std::string&>());
    } else if (value.is_number_integer()) {
        // Unsigned values are read as such, because one above the signed 64-bit maximum would
        // otherwise turn negative.
        out += value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                          : std::to_string(value.get<std::int64_t>());
    } else if (value.is_null()) {
        out += "null";  // two dozen members, each a writer of its own otherwise
    } else if (value.is_boolean()) {
        out += value.get<bool>() ? "true" : "false";
    } else {
        out += value.dump(-1, ' ', false, LogJson::error_handler_t::replace);
    }
}

// Keys are written as they stand, so marks must already be in them. An empty object gives {}, and
// a value that is not an object goes straight to dump().
std::string LogText(const LogJson& json) {
    if (!json.is_object()) return json.dump(-1, ' ', false, LogJson::error_handler_t::replace);
    std::string out;
    out.reserve(4096);
    out += '{';
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        if (!first) out += ',';
        first = false;
        AppendLogString(out, key);
        out += ':';
        AppendLogValue(out, value);
    }
    out += '}';
    return out;
}

}  // namespace publisher_sdk
