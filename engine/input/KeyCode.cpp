/*
 * Maps key codes to fixed names through a table indexed by the enum's value. The JSON event code
 * writes these names and looks keys up by them, so changing one makes earlier recordings that use
 * it unreadable.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

std::string_view KeyName(KeyCode key) {
    // Must follow the order of KeyCode. A missing entry would still compile, shifting later names
    // and leaving the last one empty.
    static constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
        "None",      "Escape",     "Space",      "Return",      "Backspace",
        "Tab",       "LeftShift",  "RightShift", "LeftControl", "RightControl",
        "LeftArrow", "RightArrow", "UpArrow",    "DownArrow",   "Alpha0",
        "Alpha1",    "Alpha2",     "Alpha3",     "Alpha4",      "Alpha5",
        "Alpha6",    "Alpha7",     "Alpha8",     "Alpha9",      "A",
        "B",         "C",          "D",          "E",           "F",
        "G",         "H",          "I",          "J",           "K",
        "L",         "M",          "N",          "O",           "P",
        "Q",         "R",          "S",          "T",           "U",
        "V",         "W",          "X",          "Y",           "Z"};
    auto index = static_cast<size_t>(key);
    // A negative value becomes a huge size_t and so also yields "None".
    return index < kNames.size() ? kNames[index] : "None";
}

}  // namespace engine
