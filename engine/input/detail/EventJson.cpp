/*
 * Converts input events to JSON objects and back, keeping just the fields that the event's type
 * uses. Both directions share the kTypes table and the type predicates, so what EventToJson writes
 * for a type is what EventFromJson asks for. Reading goes through small helpers that check
 * presence, JSON type and range, and that fill in the error text on failure.
 */
#include "engine/input/detail/EventJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine::detail {

namespace {

using Type = InputEvent::Type;
using nlohmann::json;

// A new event type needs an entry here: TypeName would otherwise write it as "PointerMove", and it
// would be read back as that.
constexpr std::array<std::pair<Type, std::string_view>, 10> kTypes = {{
    {Type::PointerDown, "PointerDown"},
    {Type::PointerUp, "PointerUp"},
    {Type::PointerMove, "PointerMove"},
    {Type::KeyDown, "KeyDown"},
    {Type::KeyUp, "KeyUp"},
    {Type::TouchDown, "TouchDown"},
    {Type::TouchMove, "TouchMove"},
    {Type::TouchUp, "TouchUp"},
    {Type::Scroll, "Scroll"},
    {Type::Acceleration, "Acceleration"},
}};

std::string_view TypeName(Type type) {
    for (const auto& [t, name] : kTypes) {
        if (t == type) return name;
    }
    return "PointerMove";
}

bool IsPointerButton(Type t) {
    return t == Type::PointerDown || t == Type::PointerUp;
}
bool IsKey(Type t) {
    return t == Type::KeyDown || t == Type::KeyUp;
}
bool IsTouch(Type t) {
    return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp;
}
bool HasPosition(Type t) {
    return IsPointerButton(t) || IsTouch(t) || t == Type::PointerMove;
}

/// A list of `count` finite numbers.
bool ReadNumbers(const json& line, const char* field, size_t count, std::array<float, 3>& out,
                 std::string& error) {
    // The count must not exceed 3, the size of out. On failure out may already hold the first
    // numbers, so callers use it only after a true result.
    auto it = line.find(field);
    bool ok = it != line.end() && it->is_array() && it->size() == count;
    for (size_t i = 0; ok && i < count; ++i) {
        ok = (*it)[i].is_number() && std::isfinite((*it)[i].get<double>());
        if (ok) out[i] = (*it)[i].get<float>();
    }
    if (!ok) error = "\"" + std::string(field) + "\" needs " + std::to_string(count) + " numbers";
    return ok;
}

bool ReadInt(const json& line, const char* field, int min, int max, int& out, std::string& error) {
    auto it = line.find(field);
    // Compares as int64_t before narrowing to int, so 3000000000 is refused instead of wrapping. A
    // number written as 2.0 is refused as well, since JSON holds it as a float.
    if (it == line.end() || !it->is_number_integer() || it->get<int64_t>() < min ||
        it->get<int64_t>() > max) {
        error = "\"" + std::string(field) + "\" needs a whole number from " + std::to_string(min) +
                " to " + std::to_string(max);
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadKey(const json& line, KeyCode& key, std::string& error) {
    auto it = line.find("key");
    if (it != line.end() && it->is_string()) {
        // Starts at 1 so that "None" is not accepted as a key. The match is case-sensitive.
        for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
            if (KeyName(static_cast<KeyCode>(k)) == it->get<std::string>()) {
                key = static_cast<KeyCode>(k);
                return true;
            }
        }
    }
    error = "\"key\" needs the name of a key, got " + (it == line.end() ? "nothing" : it->dump());
    return false;
}

}  // namespace

json EventToJson(const InputEvent& e) {
    // The inner pair starts with a string, so nlohmann builds an object; the brace lists of plain
    // numbers further down become arrays. Releasing A gives {"event":"KeyUp","key":"A"}.
    json line = {{"event", TypeName(e.type)}};
    if (IsPointerButton(e.type)) line["button"] = e.button;
    if (IsKey(e.type)) line["key"] = KeyName(e.key);
    if (IsTouch(e.type)) line["touch"] = e.touchId;
    if (HasPosition(e.type)) line["at"] = {e.position.x, e.position.y};
    if (e.type == Type::Scroll) line["scroll"] = {e.scroll.x, e.scroll.y};
    if (e.type == Type::Acceleration) {
        line["g"] = {e.acceleration.x, e.acceleration.y, e.acceleration.z};
    }
    return line;
}

bool EventFromJson(const json& line, InputEvent& e, std::string& error) {
    auto name = line.find("event");
    // find returns end() for a JSON value that is not an object, so such a line is reported as an
    // unknown event "(none)".
    const auto* type =
        name != line.end() && name->is_string()
            ? std::find_if(kTypes.begin(), kTypes.end(),
                           [&](const auto& t) { return t.second == name->get<std::string>(); })
            : kTypes.end();
    if (type == kTypes.end()) {
        error = "unknown event " + (name == line.end() ? std::string("(none)") : name->dump());
        return false;
    }
    // Clears what the caller's event held before, so fields this type does not use have their
    // defaults. An unknown type leaves the event untouched, while a bad field found later leaves
    // it partly filled.
    e = InputEvent{};
    e.type = type->first;
    std::array<float, 3> v{};
    // The range matches the three buttons that InputSystem tracks.
    if (IsPointerButton(e.type) && !ReadInt(line, "button", 0, 2, e.button, error)) return false;
    if (IsKey(e.type) && !ReadKey(line, e.key, error)) return false;
    // The whole int range is valid because a touch id is only compared for equality, and ids cut
    // down from SDL's wider ones can be negative.
    if (IsTouch(e.type) && !ReadInt(line, "touch", INT32_MIN, INT32_MAX, e.touchId, error)) {
        return false;
    }
    if (HasPosition(e.type)) {
        if (!ReadNumbers(line, "at", 2, v, error)) return false;
        e.position = {v[0], v[1]};
    }
    if (e.type == Type::Scroll) {
        if (!ReadNumbers(line, "scroll", 2, v, error)) return false;
        e.scroll = {v[0], v[1]};
    }
    if (e.type == Type::Acceleration) {
        if (!ReadNumbers(line, "g", 3, v, error)) return false;
        e.acceleration = {v[0], v[1], v[2]};
    }
    return true;
}

}  // namespace engine::detail
