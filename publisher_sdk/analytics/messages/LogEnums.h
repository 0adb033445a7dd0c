#pragma once

#include <string>

#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"

namespace publisher_sdk {

// AdType comes with the player repository, which counts ads by type.
enum class LevelStatus { Fail = 0, Pass = 1, ReplayPass = 2, ReplayFail = 3, Skip = 4 };
enum class FlowType { Source = 0, Sink = 1 };

/// Enumerations travel as their member names.
std::string EnumName(AdType type);
std::string EnumName(LevelStatus status);
std::string EnumName(FlowType type);

}  // namespace publisher_sdk
