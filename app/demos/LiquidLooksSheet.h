#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace app {

/// Plays LiquidLab once per look on `runtime` and saves one picture of the five looks: a row
/// while the first valve pours, a row after the liquid settled. Returns false (with a line on
/// stderr) when nothing could be drawn or saved.
bool SaveLiquidLooksSheet(engine::Runtime& runtime, const std::filesystem::path& path);

}  // namespace app
