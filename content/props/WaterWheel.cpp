#include <cmath>
#include <numbers>
#include <string>

#include "content/props/PourControl.h"
#include "content/props/PropBuilders.h"
#include "content/props/PropParts.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "gameplay/props/DeleteParticles.h"
#include "gameplay/props/GeneratorController.h"
#include "gameplay/props/PointGlow.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

void BuildWaterWheel(GameObject& root, const PropLiquid& liquid) {
    const Color wood{0.6f, 0.4f, 0.24f, 1};
    Part(root, "Stand", {0, 1.6f}, {0.5f, 3.2f}, PartPicture::Panel, {0.35f, 0.36f, 0.4f, 1}, 1);
    // The trough under the wheel drains what turned it, so the wheel never stands in a pool.
    const Color trough{0.35f, 0.36f, 0.4f, 1};
    GameObject& drain =
        Part(root, "Trough", {0, 0.2f}, {6.5f, 0.4f}, PartPicture::Panel, trough, 3, true);
    drain.AddComponent<gameplay::DeleteParticles>();
    for (float side : {-1.0f, 1.0f})
        Part(root, "TroughWall", {side * 3.1f, 0.8f}, {0.3f, 1.2f}, PartPicture::Panel, trough, 3,
             true);

    // A wheel on a fixed axle: only its spin is free.
    GameObject& wheel = Holder(root, "Wheel", {0, 3.4f});
    auto body = wheel.AddComponent<Rigidbody2D>();
    body->SetConstraints(FreezePosition);
    body->SetAngularDrag(0.4f);
    Part(wheel, "Rim", {0, 0}, {3.2f, 3.2f}, PartPicture::Disc, {0.45f, 0.3f, 0.18f, 1}, 3);
    Part(wheel, "Hub", {0, 0}, {0.9f, 0.9f}, PartPicture::Disc, {0.25f, 0.25f, 0.28f, 1}, 5);
    constexpr int kPaddles = 8;
    for (int i = 0; i < kPaddles; ++i) {
        const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kPaddles;
        const float degrees = a * 180 / std::numbers::pi_v<float>;
        Part(wheel, "Paddle" + std::to_string(i), {std::cos(a) * 1.9f, std::sin(a) * 1.9f},
             {1.3f, 0.3f}, PartPicture::Panel, wood, 4, true, degrees);
    }
    // Poured on the left paddles, the wheel turns anticlockwise: the way that charges.
    auto& tap = Nozzle(root, "Tap", {-1.7f, 7.2f}, 0, liquid, {0.25f, 0.6f, 1, 1});
    auto control = root.AddComponent<PourControl>();
    control->spawner = tap;
    control->introSeconds = 1e9f;  // the river never stops

    // The dynamo's lamp: a dark bulb that the lit one covers as the battery charges.
    GameObject& lampPost = Holder(root, "LampPost", {3.7f, 0});
    Part(lampPost, "Pole", {0, 2.6f}, {0.25f, 5.2f}, PartPicture::Panel, {0.3f, 0.3f, 0.34f, 1}, 2);
    Part(lampPost, "Bulb", {0, 5.6f}, {1, 1}, PartPicture::Disc, {0.35f, 0.33f, 0.28f, 1}, 6);
    GameObject& lit =
        Part(lampPost, "Lit", {0, 5.6f}, {1, 1}, PartPicture::Disc, {1, 0.9f, 0.45f, 0}, 7);
    GameObject& glow =
        Part(lampPost, "Glow", {0, 5.6f}, {4, 4}, PartPicture::Halo, {1, 0.85f, 0.4f, 0}, 8);
    GameObject& light = Holder(lampPost, "Light", {0, 5.6f});
    auto point = light.AddComponent<gameplay::PointGlow>();
    point->halo = glow.GetComponent<SpriteRenderer>();
    point->color = {1, 0.85f, 0.4f, 0.8f};
    point->minScale = 2.5f;
    point->maxScale = 5;
    // The dynamo rarely passes a few volts: the halo is at its brightest well before the light
    // would be.
    point->fullIntensity = 6;

    auto generator = wheel.AddComponent<gameplay::GeneratorController>();
    generator->rb = body;
    generator->lamp = lit.GetComponent<SpriteRenderer>();
    generator->glow = glow.GetComponent<SpriteRenderer>();
    generator->point = point;
    generator->hydrell = tap;
    GameObject& panel = Holder(root, "Meter", {-3.7f, 4.6f});
    Part(panel, "Panel", {0, 0}, {2.6f, 3.2f}, PartPicture::Panel, {0.12f, 0.14f, 0.2f, 0.92f}, 8);
    generator->_text = WorldText(panel, "Volts", {0, 0.75f}, {2.4f, 1.4f},
                                 gameplay::GeneratorController::VoltsText(0), {0.5f, 1, 0.6f, 1});
    generator->_text2 = WorldText(panel, "Rpm", {0, -0.75f}, {2.4f, 1.4f},
                                  gameplay::GeneratorController::RpmText(0), {0.5f, 0.85f, 1, 1});
}

}  // namespace content::props
