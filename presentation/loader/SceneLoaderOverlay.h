#pragma once

#include <string>

#include "presentation/loader/SceneLoader.h"

namespace presentation::loader {

/// Draw order of the loader's overlay: above every screen, the top-over-all dialogs included.
inline constexpr int kSceneLoaderOverlayOrder = 32000;

/// The persistent scene loader with the game's overlay: a warm full-screen cover with the title,
/// a row of drinks (the decoration), a rounded progress bar and the "Loading..." label. Returns
/// the existing loader when there is one.
SceneLoader& CreateSceneLoader(const std::string& title = "Mix & Sip");

}  // namespace presentation::loader
