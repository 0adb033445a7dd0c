/*
 * Turns the optional look fields of a catalogue entry into an ItemLooks, with one parser per kind
 * of item. ParseItemLooks picks the parser by ingredient type. A missing field falls back to its
 * default, and a bad one is reported through Reject with its place and makes the result false.
 * ParseColor has no place to report, so its caller words the message.
 */
#include "content/catalogue/detail/ItemLooks.h"

#include <cctype>
#include <cstdio>

namespace content::catalogue::detail {

namespace {

using gameplay::IngredientType;
using nlohmann::json;

bool ParseGlass(const json& entry, const Place& place, ItemLooks& out) {
    // A missing shape becomes "tumbler", while a present value of the wrong kind, such as 3, is
    // kept so that the message can quote it.
    const json shape = entry.value("shape", json("tumbler"));
    auto profile =
        shape.is_string() ? templates::FindGlassProfile(shape.get<std::string>()) : std::nullopt;
    if (!profile) {
        std::string known;
        for (const std::string& name : templates::GlassShapeNames()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        return Reject(place, "unknown glass \"shape\" " + shape.dump() + " (one of " + known + ")");
    }
    out.glass = std::move(*profile);
    return true;
}

bool ParseTopping(const json& entry, const Place& place, ItemLooks& out) {
    const json size = entry.value("size", json(out.toppingSize));
    // The type test must come first, because get<float> throws on text. Both limits are themselves
    // allowed.
    if (!size.is_number() || size.get<float>() < kMinToppingSize ||
        size.get<float>() > kMaxToppingSize) {
        return Reject(place,
                      "\"size\" must be a number of metres from 0.8 to 3.2, got " + size.dump());
    }
    out.toppingSize = size.get<float>();
    return true;
}

bool ParseStraw(const json& entry, const Place& place, ItemLooks& out) {
    static const std::pair<const char*, templates::StrawStyle> kStyles[] = {
        {"striped", templates::StrawStyle::Striped},
        {"curly", templates::StrawStyle::Curly},
        {"topper", templates::StrawStyle::Topper},
        {"rainbow", templates::StrawStyle::Rainbow},
    };
    const json style = entry.value("style", json("striped"));
    bool found = false;
    for (const auto& [name, value] : kStyles) {
        // A style that is not text equals none of the names, so it ends in the same message as an
        // unknown one.
        if (style == name) out.strawStyle = value, found = true;
    }
    if (!found) {
        return Reject(place, "unknown straw \"style\" " + style.dump() +
                                 " (striped, curly, topper or rainbow)");
    }
    if (entry.contains("color")) {
        const json color = entry["color"];
        if (!color.is_string() || !ParseColor(color.get<std::string>(), out.strawColor)) {
            return Reject(place, "\"color\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }
    return true;
}

}  // namespace

bool ParseColor(const std::string& text, engine::Color& out) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        // sscanf's %x would also take spaces and signs, so each character is checked beforehand.
        // The cast keeps negative char values out of isxdigit, where they are undefined.
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    if (std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) return false;
    // Alpha starts at index 7, after '#' and six digits; without it a stays 255. "#FF800080" gives
    // 1, 0.502, 0, 0.502.
    if (text.size() == 9 && std::sscanf(text.c_str() + 7, "%2x", &a) != 1) return false;
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}

// The entry must be a JSON object, since value() throws on other kinds.
bool ParseItemLooks(const json& entry, IngredientType type, const Place& place, ItemLooks& out) {
    switch (type) {
        case IngredientType::Glass:
        case IngredientType::GlassFullScreen:
            return ParseGlass(entry, place, out);
        case IngredientType::Topping:
            return ParseTopping(entry, place, out);
        case IngredientType::Straw:
            return ParseStraw(entry, place, out);
        case IngredientType::Water:
            break;
    }
    return true;
}

}  // namespace content::catalogue::detail
