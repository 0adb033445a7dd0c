#pragma once

namespace content {

inline constexpr const char* kRedarScene = "Redar";
inline constexpr int kRedarBuildIndex = 4;

/// Registers "Redar" (build index 4), the troll mode: glass, liquid and toppings with no recipe,
/// then the character holds the drink up and reacts to it.
void RegisterRedar();
void BuildRedar();

}  // namespace content
