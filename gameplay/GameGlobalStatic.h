#pragma once

#include <string>

namespace gameplay {

/// The mode label of analytics events: "normal", "drink", "buffet" or "redar". Not stored.
struct GameGlobalStatic {
    static inline std::string CurrentGameMode = "normal";
};

}  // namespace gameplay
