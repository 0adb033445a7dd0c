#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody2D;
}  // namespace engine
namespace liquid {
class Hydrell_Spawner;
}

namespace gameplay {

/// A seesaw with two liquid jets: arrow keys tilt it, the up arrow fires both jets, R puts it
/// back; each particle hit pushes the body and a splash sound follows the firing.
class ApplyPhysicsForceManager : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<liquid::Hydrell_Spawner> jet1;
    engine::Ref<liquid::Hydrell_Spawner> jet2;
    /// Entry 0 is the authored sound; the rest become copies of it at start.
    std::vector<engine::Ref<engine::AudioSource>> fx;
    engine::Vector3 initPOs;
    bool canPlay = false;

    static constexpr float kTorque = 15;
    static constexpr float kPushPerVelocity = -0.8f;

    /// Pushes `rb` against the velocity of g2's body (a particle hitting it).
    void ApplyForceToBody(engine::GameObject* g1, engine::GameObject* g2);
    /// Pitch of a splash for the body's speed.
    static float PitchFor(float squaredSpeed);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine SoundLoop();
};

}  // namespace gameplay
