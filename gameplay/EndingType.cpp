/*
 * Converts ending types to names and back through one table.
 */
#include "gameplay/EndingType.h"

#include <array>

namespace gameplay {

namespace {
// A name's position is its enumerator's value (index 7 is Vomit), so both must change together.
constexpr std::array<const char*, 15> kNames = {
    "None",   "Normal", "Zombie",  "Hot",         "Cold",          "Love",      "Rich",  "Vomit",
    "Toilet", "Crying", "Ratting", "VomitCheese", "TransformTree", "Lightning", "Flash",
};
}

std::string ToString(EndingType type) {
    // A negative value turns into a huge index and so also falls back to the number.
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::to_string(static_cast<int>(type));
}

bool TryParseEndingType(const std::string& name, EndingType& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<EndingType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace gameplay
