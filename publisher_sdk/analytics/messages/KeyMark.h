#pragma once

#include <string>
#include <string_view>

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

/// Appends a member: a message names each member once (its exact text is pinned by tests), and
/// looking every name up among the seventy before it was most of the cost of making a message.
template <class V>
void Put(LogJson& json, std::string_view name, V&& value, KeyMark mark = KeyMark::None) {
    if (json.is_null()) json = LogJson::object();
    json.get_ref<LogJson::object_t&>().emplace_back(MarkedName(name, mark),
                                                    LogJson(std::forward<V>(value)));
}

}  // namespace publisher_sdk
