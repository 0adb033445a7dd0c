/*
 * Assembles a seesaw on a fixed fulcrum with a downward nozzle near each end of the plank. Plank
 * and jets are children of the object that carries the rigid body, so they tilt with it. No
 * PourControl is added: the force manager receives both jets and the body, and SpawnerHooks passes
 * it the jets' particle collisions.
 */
#include "content/props/PropBuilders.h"
#include "content/props/PropParts.h"
#include "content/props/SpawnerHooks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/ApplyPhysicsForceManager.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

void BuildJetCannon(GameObject& root, const PropLiquid& liquid) {
    const Color steel{0.36f, 0.38f, 0.44f, 1};
    Part(root, "Fulcrum", {0, 0.8f}, {1.6f, 1.6f}, PartPicture::Disc, steel, 3, true);
    Part(root, "Base", {0, 0.15f}, {3, 0.3f}, PartPicture::Panel, steel, 3, true);

    GameObject& seesaw = Holder(root, "Seesaw", {0, 2.0f});
    auto body = seesaw.AddComponent<Rigidbody2D>();
    body->SetAngularDrag(2);
    body->SetDrag(0.2f);
    Part(seesaw, "Plank", {0, 0}, {7, 0.45f}, PartPicture::Pill, {0.93f, 0.46f, 0.2f, 1}, 4, true);
    const Color jetColor{0.3f, 0.7f, 1, 1};
    auto& jet1 = Nozzle(seesaw, "Jet1", {-3, -0.25f}, 0, liquid, jetColor);
    auto& jet2 = Nozzle(seesaw, "Jet2", {3, -0.25f}, 0, liquid, jetColor);
    for (auto* jet : {&jet1, &jet2}) {
        // Overrides what ConfigureSpawner set inside Nozzle (speed 3 and the liquid's own
        // lifetime), so this must come after the Nozzle calls.
        jet->Speed = 9;
        jet->LifeTime = 2.5f;
    }

    auto cannon = seesaw.AddComponent<gameplay::ApplyPhysicsForceManager>();
    cannon->rb = body;
    cannon->jet1 = jet1;
    cannon->jet2 = jet2;
    cannon->fx = {Sound(seesaw, "WaterDrop"), {}, {}, {}};
    for (auto* jet : {&jet1, &jet2}) {
        auto hooks = jet->gameObject().AddComponent<SpawnerHooks>();
        hooks->spawner = *jet;
        hooks->pushed = cannon;
    }
}

}  // namespace content::props
