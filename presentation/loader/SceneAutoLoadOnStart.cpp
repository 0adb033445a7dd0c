/*
 * Start passes its scene and duration straight to the loader's covered load; a loader missing at
 * that moment is logged and not tried again.
 */
#include "presentation/loader/SceneAutoLoadOnStart.h"

#include "engine/core/Log.h"
#include "presentation/loader/SceneLoader.h"

namespace presentation::loader {

void SceneAutoLoadOnStart::Start() {
    SceneLoader* loader = SceneLoader::Instance();
    if (loader == nullptr) {
        engine::Log::Error("SceneAutoLoadOnStart: no SceneLoader to load '" + scene.ScenePath() +
                           "'");
        return;
    }
    loader->LoadScene(scene.ScenePath(), duration, nullptr, false);
}

}  // namespace presentation::loader
