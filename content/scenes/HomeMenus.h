#pragma once

namespace content {

namespace catalogue {
struct CatalogueData;
}

/// Names of the home menus' templates, kept by the persistent menu manager.
inline constexpr const char* kNormalMenuTemplate = "home/MenuNormalMode";
inline constexpr const char* kDrinkMenuTemplate = "home/MenuDrinkMode";
inline constexpr const char* kFadeTemplate = "home/MenuFadeOut";

/// The recipe menus (scrolling lists of the catalogue's recipes) and the fade; without a
/// catalogue the lists are empty.
void RegisterHomeMenus(const catalogue::CatalogueData* data);

}  // namespace content
