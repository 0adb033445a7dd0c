/*
 * Sets up a headless runtime with the catalogue loaded, places template copies in it and pours
 * liquid particles for the template tests. Each pour records its valve in the scene, and the
 * particle query walks those valves, so it reports just the liquid poured through this helper.
 * Placing and pouring do not move time on: the test advances the runtime itself before it reads
 * positions.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueLoader.h"
#include "content/templates/GlassShape.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestRuntime.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/ParticleTemplate.h"

namespace templates_test {

inline const std::filesystem::path kContent = std::filesystem::path(MIXSIP_SOURCE_DIR) / "content";

/// The shipped catalogue in a headless runtime, with the liquid set up as the game pours it:
/// frictionless particles of the default size, no continuous collision.
struct TemplateScene {
    // Declared first, so it exists before the constructor body uses the static accessors and is
    // destroyed after the other members.
    engine::testing::TestRuntime rt;
    const content::catalogue::CatalogueData* data = nullptr;
    // Plain pointers in pour order. The size also numbers the next valve's object, so the first is
    // "valve 0".
    std::vector<liquid::Hydrell_Spawner*> valves;

    TemplateScene() {
        engine::Application::SetContentRoot(kContent);
        data = &content::catalogue::CatalogueLoader::Current();
        engine::PhysicsWorld::Get().SetContinuousPhysics(false);
    }

    /// A copy of the item's template at `at`, as the scene places it.
    engine::GameObject& Place(const std::string& key, engine::Vector2 at = {0, 0}) {
        engine::GameObject* item = engine::Assets::Template(key);
        EXPECT_NE(item, nullptr) << key;
        engine::Ref<engine::GameObject> copy = engine::Instantiate(*item);
        copy->transform().SetPosition({at.x, at.y, 0});
        return *copy;
    }

    /// Pours `count` particles from `at` straight down, as a held valve does.
    liquid::Hydrell_Spawner& Pour(
        int count, engine::Vector2 at,
        const std::function<void(liquid::Hydrell_Spawner&)>& configure = {}) {
        engine::GameObject& o =
            engine::GameObject::Create("valve " + std::to_string(valves.size()));
        o.transform().SetPosition({at.x, at.y, 0});
        auto& s = *o.AddComponent<liquid::Hydrell_Spawner>();
        s.DropObject = &liquid::ParticleTemplate();
        s.SimulateOnAwake = false;
        s.DropCount = count;
        s.LifeTime = 0;
        s.Speed = 6;
        s.DelayBetweenParticles = 0.03f;
        // A new material for each pour, so changing it in one valve's configure step leaves the
        // other valves alone.
        auto slippery = std::make_shared<engine::PhysicsMaterial2D>();
        slippery->friction = 0;
        s.PhysicMat = slippery;
        s.LinearDrag = 0.3f;
        s.TrailStartSize = 0;
        s.Loop = false;
        // Runs after the defaults and before Spawn, so a test can override any setting above. An
        // empty function is skipped.
        if (configure) configure(s);
        s.Spawn();
        valves.push_back(&s);
        return s;
    }

    /// Where every live particle is.
    std::vector<engine::Vector2> Particles() const {
        std::vector<engine::Vector2> out;
        for (liquid::Hydrell_Spawner* valve : valves) {
            for (int i = 0; i < static_cast<int>(valve->WaterDropsObjects.size()); ++i) {
                liquid::MetaballParticleClass* p = valve->ParticleAt(i);
                // Missing and inactive particles are left out, so the result can be shorter than
                // the sum of the drop counts.
                if (p == nullptr || !p->Active()) continue;
                out.push_back(p->gameObject().GetComponent<engine::Rigidbody2D>()->position());
            }
        }
        return out;
    }

    // Dereferences the component directly, so the object must carry a GlassShape, which must
    // outlive the returned reference.
    static const content::templates::GlassShape& Shape(const engine::GameObject& glass) {
        return *glass.GetComponent<content::templates::GlassShape>();
    }
};

}  // namespace templates_test
