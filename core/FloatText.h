#pragma once

#include <string>

namespace core {

/// A float as the shortest text that reads back to the same value ("2", "0.1", "1E-05"): the
/// number form of the game's log lines and texts.
std::string FloatText(float value);

}  // namespace core
