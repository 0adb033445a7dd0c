#pragma once

namespace content {

/// Registers the game's shell: "Start" (build index 0) and "Home" (1).
void RegisterShellScenes();

/// Names of the home menus' templates, kept by the persistent menu manager.
inline constexpr const char* kNormalMenuTemplate = "home/MenuNormalMode";
inline constexpr const char* kDrinkMenuTemplate = "home/MenuDrinkMode";
inline constexpr const char* kFadeTemplate = "home/MenuFadeOut";

/// The recipe menus (scrolling lists of the catalogue's recipes) and the fade. Needs the
/// persistent services' catalogue for the recipes.
void RegisterHomeMenus();

}  // namespace content
