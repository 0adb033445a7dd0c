#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace publisher_sdk {

/// The warehouse sorts and distributes its tables by marked members; the mark travels in the
/// member name: sort key "$", distribution key "$$", both "$$$".
enum class KeyMark { None, Sort, Dist, All };

inline std::string MarkedName(std::string_view name, KeyMark mark) {
    std::string out(name);
    switch (mark) {
        case KeyMark::None:
            break;
        case KeyMark::Sort:
            out += "$";
            break;
        case KeyMark::Dist:
            out += "$$";
            break;
        case KeyMark::All:
            out += "$$$";
            break;
    }
    return out;
}

/// Message members in the order they are written.
using LogJson = nlohmann::ordered_json;

/// Appends the compact JSON text of one value, as value.dump() writes it.
void AppendLogValue(std::string& out, const LogJson& value);
/// Appends a JSON string, as LogJson(text).dump() writes it; bytes that are not UTF-8 are
/// written as U+FFFD instead of failing the whole message.
void AppendLogString(std::string& out, std::string_view text);

/// Appends a marked member name and its colon, as writing the name through LogJson would.
void AppendLogName(std::string& out, std::string_view name, KeyMark mark);

/// Where a message writes its members: into a JSON value, or straight into the text the
/// warehouse reads, the same bytes as writing that value, without building it first.
class LogWriter {
public:
    explicit LogWriter(LogJson& json) : json_(&json) {
        if (json.is_null()) json = LogJson::object();
    }
    /// Text mode: appends the members and, at Close(), the closing brace.
    explicit LogWriter(std::string& text) : text_(&text) { text += '{'; }

    /// A message names each member once (its exact text is pinned by tests): looking every
    /// name up among the seventy before it was most of the cost of making a message.
    template <class V>
    void Put(std::string_view name, V&& value, KeyMark mark) {
        using T = std::remove_cvref_t<V>;
        if (json_) {
            json_->get_ref<LogJson::object_t&>().emplace_back(MarkedName(name, mark),
                                                              LogJson(std::forward<V>(value)));
            return;
        }
        std::string& out = *text_;
        if (out.size() > 1) out += ',';
        AppendLogName(out, name, mark);
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            out += std::to_string(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            out += std::to_string(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            AppendLogString(out, value);
        } else {
            AppendLogValue(out, LogJson(std::forward<V>(value)));
        }
    }
    void Close() {
        if (text_) *text_ += '}';
    }

private:
    LogJson* json_ = nullptr;
    std::string* text_ = nullptr;
};

template <class V>
void Put(LogWriter& writer, std::string_view name, V&& value, KeyMark mark = KeyMark::None) {
    writer.Put(name, std::forward<V>(value), mark);
}

}  // namespace publisher_sdk
