#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestRuntime.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/ParticleTemplate.h"

namespace liquid_test {

/// A headless scene with the particle template and helpers to count what a player would see.
struct LiquidScene {
    engine::testing::TestRuntime rt;

    /// A spawner that waits for the test to start pouring.
    liquid::Hydrell_Spawner& MakeSpawner(const std::string& name = "spawner",
                                         engine::Vector2 at = {0, 0}) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& s = *o.AddComponent<liquid::Hydrell_Spawner>();
        s.DropObject = &liquid::ParticleTemplate();
        s.SimulateOnAwake = false;
        return s;
    }

    /// A static floor 3 units below the spawners, for particles to land on.
    engine::GameObject& MakeFloor() {
        engine::GameObject& floor = engine::GameObject::Create("floor");
        floor.transform().SetPosition({0, -3, 0});
        floor.AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
        return floor;
    }

    static int Live(liquid::Hydrell_Spawner& s) {
        int n = 0;
        for (int i = 0; i < static_cast<int>(s.WaterDropsObjects.size()); ++i) {
            liquid::MetaballParticleClass* p = s.ParticleAt(i);
            if (p != nullptr && p->Active()) ++n;
        }
        return n;
    }

    static engine::Rigidbody2D& Body(liquid::MetaballParticleClass& p) {
        return *p.gameObject().GetComponent<engine::Rigidbody2D>();
    }

    void NoGravity() { engine::PhysicsWorld::Get().SetGravity({0, 0}); }
};

/// Pours `drops` particles from `valve` as LiquidLab pours them: frictionless, without bounce,
/// a little drag, no trail and no time-of-impact checks.
inline void PourLikeLiquidLab(liquid::Hydrell_Spawner& valve, int drops) {
    auto slippery = std::make_shared<engine::PhysicsMaterial2D>();
    slippery->friction = 0;
    engine::PhysicsWorld::Get().SetContinuousPhysics(false);
    valve.DropCount = drops;
    valve.LifeTime = 0;
    valve.Speed = 6;
    valve.DelayBetweenParticles = 0.04f;
    valve.PhysicMat = slippery;
    valve.LinearDrag = 0.3f;
    valve.TrailStartSize = 0;
    valve.Loop = false;
    valve.Spawn();
}

}  // namespace liquid_test
