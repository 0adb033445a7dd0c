#pragma once

#include <string>

namespace gameplay {

enum class EndingType {
    None = 0,
    Normal = 1,
    Zombie = 2,
    Hot = 3,
    Cold = 4,
    Love = 5,
    Rich = 6,
    Vomit = 7,
    Toilet = 8,
    Crying = 9,
    Ratting = 10,
    VomitCheese = 11,
    TransformTree = 12,
    Lightning = 13,
    Flash = 14,
};

/// The enumeration name; the number for a value without one.
std::string ToString(EndingType type);
/// False for an unknown name.
bool TryParseEndingType(const std::string& name, EndingType& out);

}  // namespace gameplay
