#pragma once

#include <string>

namespace gameplay {

/// The mode label of analytics events: "normal", "drink", "buffet" or "redar". Not stored; kept
/// per runtime, "normal" at first.
struct GameGlobalStatic {
    static std::string& CurrentGameMode();
};

}  // namespace gameplay
