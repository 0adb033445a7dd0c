/*
 * Translates typed names into liquid looks through one table and remembers the look chosen for the
 * sandbox. Listing and parsing read the same table, so a new row reaches both.
 */
#include "content/scenes/LiquidLabLook.h"

#include <array>
#include <utility>

namespace content {
namespace {

// The row count is written out, so change it along with the rows: a missing row would leave a null
// name, which the loops below can't handle.
constexpr std::array<std::pair<const char*, liquid::EnumTypes>, 5> kLooks = {{
    {"Regular", liquid::EnumTypes::Regular},
    {"Refracting", liquid::EnumTypes::Refracting},
    {"Toon", liquid::EnumTypes::Toon},
    {"Glossy", liquid::EnumTypes::Glossy},
    {"Refract_Glossy", liquid::EnumTypes::Refract_Glossy},
}};

// Chosen once on the command line before any scene is built; read on the main thread only.
std::optional<liquid::EnumTypes>& ChosenLook() {
    static std::optional<liquid::EnumTypes> look;
    return look;
}

}  // namespace

std::vector<std::string> LiquidLookNames() {
    std::vector<std::string> names;
    for (const auto& [name, look] : kLooks) names.emplace_back(name);
    return names;
}

// The match is exact, including case: "Toon" finds its look, "toon" gives nullopt.
std::optional<liquid::EnumTypes> ParseLiquidLook(const std::string& name) {
    for (const auto& [known, look] : kLooks) {
        if (name == known) return look;
    }
    return std::nullopt;
}

void SetLiquidLabLook(std::optional<liquid::EnumTypes> look) {
    ChosenLook() = look;
}

std::optional<liquid::EnumTypes> LiquidLabLook() {
    return ChosenLook();
}

}  // namespace content
