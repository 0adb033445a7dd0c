/*
 * Puts a copy of the sky material in place of the shared one at start, then sets its rotation on
 * every update; without a sky material the updates do nothing.
 */
#include "core/SkyboxAutoRotation.h"

#include "core/SceneSky.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace core {

void SkyboxAutoRotation::Start() {
    std::shared_ptr<engine::Material> shared = SceneSky::Material();
    if (shared == nullptr) {
        engine::Log::Warning("SkyboxAutoRotation: the scene has no sky material to rotate");
        return;
    }
    _skybox = std::make_shared<engine::Material>(*shared);
    SceneSky::SetMaterial(_skybox);
}

void SkyboxAutoRotation::Update() {
    // Computed from total time, not accumulated: at speed 0.25, forty seconds give 10.
    RotateSkybox(engine::Time::timeSinceLevelLoad() * speed);
}

void SkyboxAutoRotation::RotateSkybox(float angle) {
    if (_skybox) _skybox->SetFloat("_Rotation", angle);
}

}  // namespace core
