#pragma once

#include <optional>
#include <string>
#include <vector>

#include "liquid/HydrellTypes.h"

namespace content {

/// The looks by the names a person types ("Regular", "Toon", ...).
std::vector<std::string> LiquidLookNames();
std::optional<liquid::EnumTypes> ParseLiquidLook(const std::string& name);

/// Makes every liquid of the LiquidLab scenes built from now on use `look`; nullopt gives each
/// valve its own look again.
void SetLiquidLabLook(std::optional<liquid::EnumTypes> look);
std::optional<liquid::EnumTypes> LiquidLabLook();

}  // namespace content
