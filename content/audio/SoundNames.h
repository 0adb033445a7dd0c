#pragma once

#include <string_view>

namespace content {

/// Asset names of the synthesized clips beside the 20 of the game's sound table.
struct SoundNames {
    static constexpr std::string_view DefaultButtonClick = "DefaultButtonClick";
    static constexpr std::string_view MusicHome = "MusicHome";
    static constexpr std::string_view PouringLoop = "PouringLoop";
    static constexpr std::string_view DrinkingLoop = "DrinkingLoop";
};

}  // namespace content
