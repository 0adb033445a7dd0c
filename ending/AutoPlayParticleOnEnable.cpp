/*
 * Restarts the effect by calling Play on every activation; an object lacking a ParticleSystem only
 * logs a warning.
 */
#include "ending/AutoPlayParticleOnEnable.h"

#include "engine/core/Log.h"
#include "engine/graphics/ParticleSystem.h"

namespace ending {

void AutoPlayParticleOnEnable::OnEnable() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) {
        particles->Play();
    } else {
        engine::Log::Warning("AutoPlayParticleOnEnable: no ParticleSystem on " + name());
    }
}

}  // namespace ending
