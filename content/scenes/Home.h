#pragma once

namespace content {

inline constexpr const char* kHomeScene = "Home";

/// Registers "Home" (build index 1): the title, the four mode buttons, music and sound
/// switches; the recipe menus and the fade come from the menu manager's templates.
void RegisterHome();
void BuildHome();

}  // namespace content
