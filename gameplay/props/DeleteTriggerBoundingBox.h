#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace gameplay {

/// A hot plate: liquid particles that touch its object vanish in a puff of steam.
class DeleteTriggerBoundingBox : public engine::Component {
public:
    /// Entry 0 is the authored steam; the rest become copies of it at start.
    std::vector<engine::Ref<engine::ParticleSystem>> SteamPS;
    engine::Color c = engine::Color::white();

    /// A spawner's particle-collision listener: `drop` touched `other`.
    void DeleteOnCollide(engine::GameObject* drop, engine::GameObject* other);

protected:
    void Start() override;
};

}  // namespace gameplay
