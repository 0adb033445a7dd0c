#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace liquid {
class Hydrell_Spawner;
}
namespace gameplay {
class ActionDispatcher;
class ApplyPhysicsForceManager;
class DeleteTriggerBoundingBox;
class LavaEvents;
class PlaySoundOnEverySpawn;
class SimpleRotation;
}  // namespace gameplay

namespace content::props {

/// Connects a spawner's events to the props that answer them when the copy starts, so a template
/// copy talks to its own props (listeners hold no references a copy could re-point).
class SpawnerHooks : public engine::Component {
public:
    engine::Ref<liquid::Hydrell_Spawner> spawner;
    /// Particle hits push this seesaw.
    engine::Ref<gameplay::ApplyPhysicsForceManager> pushed;
    /// Particle hits meet this lava.
    engine::Ref<gameplay::LavaEvents> lava;
    /// Particle hits are offered to this hot plate.
    engine::Ref<gameplay::DeleteTriggerBoundingBox> hotPlate;
    /// Filling a target scores here.
    engine::Ref<gameplay::ActionDispatcher> scorer;
    /// Filling a target tips this bucket.
    engine::Ref<gameplay::SimpleRotation> tipped;
    /// Each emitted particle plays this.
    engine::Ref<gameplay::PlaySoundOnEverySpawn> emitSound;

    SpawnerHooks() { SkipFrameCallbacks(); }

protected:
    void Start() override;
};

}  // namespace content::props
