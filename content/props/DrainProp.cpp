/*
 * Assembles a prop with two liquid removers fed by two taps. The first tap pours onto a tilted
 * ramp that leads to the grate, while the second drops past the ramp's raised end onto the hot
 * plate. Both spawners then get a SpawnerHooks aimed at the plate's component, so their particle
 * collisions reach it. The grate acts through its own component and gets no hook.
 */
#include "content/props/PourControl.h"
#include "content/props/PropBuilders.h"
#include "content/props/PropParts.h"
#include "content/props/SpawnerHooks.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "gameplay/props/DeleteParticles.h"
#include "gameplay/props/DeleteTriggerBoundingBox.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

void BuildDrain(GameObject& root, const PropLiquid& liquid) {
    const Color steel{0.45f, 0.47f, 0.52f, 1};
    // A ramp down to a grate that swallows the liquid, and a glowing hot plate that boils it.
    Part(root, "Ramp", {-0.6f, 2.2f}, {5, 0.35f}, PartPicture::Pill, steel, 3, true, -14);
    // The ramp's low end lies near x = -0.6 + 2.5 * cos(14) = 1.8 and the grate spans 1.3 to 3.9,
    // so liquid leaving the ramp lands on it.
    GameObject& grate = Part(root, "Grate", {2.6f, 0.4f}, {2.6f, 0.5f}, PartPicture::Panel,
                             {0.15f, 0.16f, 0.2f, 1}, 4, true);
    grate.AddComponent<gameplay::DeleteParticles>();
    Part(root, "GrateWall", {4.05f, 1.2f}, {0.3f, 2}, PartPicture::Panel, steel, 3, true);

    GameObject& plate = Part(root, "HotPlate", {-2.8f, 0.4f}, {2.4f, 0.45f}, PartPicture::Pill,
                             {0.95f, 0.3f, 0.1f, 1}, 4, true);
    Part(root, "HotGlow", {-2.8f, 0.55f}, {3.2f, 1.2f}, PartPicture::Halo, {1, 0.45f, 0.1f, 0.6f},
         3);
    auto boil = plate.AddComponent<gameplay::DeleteTriggerBoundingBox>();
    boil->c = {1, 0.45f, 0.1f, 1};
    boil->SteamPS = {SteamPuff(root, {-2.8f, 0.8f}), {}, {}, {}, {}, {}, {}, {}};
    Part(root, "PlateWall", {-4.15f, 1.1f}, {0.3f, 1.8f}, PartPicture::Panel, steel, 3, true);

    auto& tap = Nozzle(root, "Tap", {-1.5f, 7}, 0, liquid, {0.25f, 0.6f, 1, 1});
    // Keeps the default Space key and 0.3 s delay, so the opening pour runs from 0.3 s to 3.3 s;
    // the kettle's runs from 1 s to 2.5 s.
    auto control = root.AddComponent<PourControl>();
    control->spawner = tap;
    control->introSeconds = 3;
    auto& splash = Nozzle(root, "Kettle", {-3.2f, 5.5f}, 0, liquid, {0.35f, 0.7f, 1, 1});
    auto kettle = root.AddComponent<PourControl>();
    kettle->spawner = splash;
    kettle->key = KeyCode::K;
    kettle->introDelay = 1;
    kettle->introSeconds = 1.5f;
    for (auto* source : {&tap, &splash}) {
        auto hooks = source->gameObject().AddComponent<SpawnerHooks>();
        hooks->spawner = *source;
        hooks->hotPlate = boil;
    }
}

}  // namespace content::props
