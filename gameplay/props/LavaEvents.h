#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace gameplay {

/// Lava meeting water: the water particle turns into grey solid rock and a puff of steam rises
/// where the lava touched it.
class LavaEvents : public engine::Component {
public:
    /// Rock crumbles away quickly in fever mode.
    bool feverMode = false;
    /// Entry 0 is the authored steam; the rest become copies of it at start.
    std::vector<engine::Ref<engine::ParticleSystem>> steamP;
    engine::PhysicsMaterial2DRef solidLavaMaterial;

    static constexpr float kFeverLifeTime = 0.2f;
    static constexpr engine::Color kRockColor{0.3f, 0.3f, 0.3f, 0.6f};

    /// p1 a lava particle, p2 what it touched.
    void OnCollideLava(engine::GameObject* p1, engine::GameObject* p2);

protected:
    void Start() override;
};

}  // namespace gameplay
