#pragma once

namespace content {

inline constexpr const char* kBuffetScene = "Buffet";
inline constexpr int kBuffetBuildIndex = 3;

/// Registers "Buffet" (build index 3), the buffet mode: the glass stands on a table of liquid
/// jets, lava, a water wheel and movers to play with while pouring; toppings, the drinking and
/// the character's reaction follow.
void RegisterBuffet();
void BuildBuffet();

}  // namespace content
