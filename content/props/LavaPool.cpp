/*
 * Assembles an open stone basin with a water tap on the right and a lava tap on the left. Two
 * PourControls on the root time the opening show, and each tap keeps its own key afterwards. The
 * lava spawner alone carries the colour picker and the SpawnerHooks, so LavaEvents hears of
 * collisions from lava particles, not from the water's.
 */
#include "content/props/PourControl.h"
#include "content/props/PropBuilders.h"
#include "content/props/PropParts.h"
#include "content/props/SpawnerHooks.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "gameplay/props/LavaColorPicker.h"
#include "gameplay/props/LavaEvents.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

void BuildLavaPool(GameObject& root, const PropLiquid& liquid) {
    const Color stone{0.42f, 0.36f, 0.33f, 1};
    Part(root, "Floor", {0, 0.3f}, {7.6f, 0.6f}, PartPicture::Panel, stone, 3, true);
    // The walls reach down to y = 0.3 and the floor's top is at 0.6, so they overlap and leave no
    // gap at the corners.
    Part(root, "Left", {-3.5f, 2}, {0.6f, 3.4f}, PartPicture::Panel, stone, 3, true);
    Part(root, "Right", {3.5f, 2}, {0.6f, 3.4f}, PartPicture::Panel, stone, 3, true);

    // Water fills the pool first; lava poured onto it turns it to rock.
    auto& water = Nozzle(root, "WaterTap", {1.8f, 6.6f}, 0, liquid, {0.2f, 0.55f, 1, 1});
    water.ParticlesTag = "Player";
    water.DropCount = 45;
    water.Loop = false;
    water.LifeTime = -1;
    auto waterTap = root.AddComponent<PourControl>();
    waterTap->spawner = water;
    waterTap->key = KeyCode::W;
    waterTap->introDelay = 0.2f;
    waterTap->introSeconds = 2.2f;

    auto& lava = Nozzle(root, "LavaJet", {-1.8f, 6.6f}, 0, liquid, {1, 0.35f, 0.05f, 1});
    lava.GlowEffect = true;
    lava.GlowColor = {1, 0.5f, 0.1f, 0.5f};
    auto lavaTap = root.AddComponent<PourControl>();
    lavaTap->spawner = lava;
    // Water pours from 0.2 s to 2.4 s and lava from 2.8 s to 4.3 s. Changing the water's times
    // means moving this delay too, or lava arrives before the pool has filled.
    lavaTap->introDelay = 2.8f;
    lavaTap->introSeconds = 1.5f;

    auto picker = lava.gameObject().AddComponent<gameplay::LavaColorPicker>();
    picker->Spawner = lava;
    picker->Colors = {{1, 0.35f, 0.05f, 1}, {1, 0.55f, 0.1f, 1}, {0.95f, 0.2f, 0.05f, 1}};

    GameObject& steam = Holder(root, "SteamPuffs", {0, 2});
    auto events = steam.AddComponent<gameplay::LavaEvents>();
    events->steamP = {SteamPuff(steam, {0, 0}), {}, {}, {}, {}, {}};
    auto hooks = lava.gameObject().AddComponent<SpawnerHooks>();
    hooks->spawner = lava;
    hooks->lava = events;
}

}  // namespace content::props
