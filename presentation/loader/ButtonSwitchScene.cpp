/*
 * Hooks a handler onto the button of its own object in Start; each press asks the scene loader for
 * a covered load that leaves the decoration as it is.
 */
#include "presentation/loader/ButtonSwitchScene.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "presentation/loader/SceneLoader.h"

namespace presentation::loader {

void ButtonSwitchScene::Start() {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Error("ButtonSwitchScene on '" + gameObject().name + "' has no Button");
        return;
    }
    engine::Ref<ButtonSwitchScene> self(this);
    button->onClick += [self] {
        if (!self) return;
        // Looked up at each press, so the loader may be created after this component starts.
        SceneLoader* loader = SceneLoader::Instance();
        if (loader == nullptr) {
            engine::Log::Error("ButtonSwitchScene: no SceneLoader to load '" +
                               self->scene.ScenePath() + "'");
            return;
        }
        loader->LoadScene(self->scene.ScenePath(), self->duration, nullptr, false);
    };
}

}  // namespace presentation::loader
