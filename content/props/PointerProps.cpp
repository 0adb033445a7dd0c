/*
 * Builds three props whose behaviour comes from a pointer-driven gameplay component. The builders
 * create the drawn parts and then hand that component what it acts on: a nozzle's spawner for the
 * paint can, a spawner on the turning head for the hose, and a collider for the stirrer. None of
 * them adds a PourControl or SpawnerHooks.
 */
#include "content/props/PropBuilders.h"
#include "content/props/PropParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/DecoratorManager.h"
#include "gameplay/props/MouseColliderController.h"
#include "gameplay/props/TransformToMouseDirection.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

void BuildPaintPourer(GameObject& root, const PropLiquid& liquid) {
    const Color frame{0.3f, 0.32f, 0.38f, 1};
    Part(root, "Pole", {3.2f, 4}, {0.4f, 8}, PartPicture::Panel, frame, 2);
    Part(root, "Arm", {1.6f, 8}, {3.6f, 0.4f}, PartPicture::Panel, frame, 2);
    Part(root, "Can", {0, 7.6f}, {1.6f, 1.4f}, PartPicture::Panel, {0.95f, 0.3f, 0.55f, 1}, 5);
    auto& paint = Nozzle(root, "Paint", {0, 6.6f}, 0, liquid, {0.95f, 0.3f, 0.55f, 1});
    auto decorator = root.AddComponent<gameplay::DecoratorManager>();
    decorator->Spawner = paint;
    // The first colour repeats the one given to the can and the nozzle, so the drawn can matches
    // the start of the list; change all three together.
    decorator->_colors = {{0.95f, 0.3f, 0.55f, 1},
                          {0.3f, 0.8f, 0.4f, 1},
                          {0.25f, 0.55f, 1, 1},
                          {1, 0.78f, 0.2f, 1},
                          {0.6f, 0.35f, 0.9f, 1}};
    Part(root, "Tray", {0, 0.2f}, {5, 0.4f}, PartPicture::Panel, {0.85f, 0.85f, 0.88f, 1}, 3, true);
}

void BuildHose(GameObject& root, const PropLiquid& liquid) {
    const Color green{0.2f, 0.6f, 0.3f, 1};
    Part(root, "Reel", {0, 1}, {2, 2}, PartPicture::Disc, green, 3, true);
    Part(root, "ReelHub", {0, 1}, {0.8f, 0.8f}, PartPicture::Disc, {0.85f, 0.85f, 0.8f, 1}, 4);
    Part(root, "Pipe", {0, 2.8f}, {0.4f, 2.2f}, PartPicture::Pill, green, 3);
    // The hose's own spawner turns with it and sprays towards the pointer.
    GameObject& head = Holder(root, "HoseHead", {0, 4.2f});
    Part(head, "Nozzle", {0, -0.3f}, {0.7f, 1.3f}, PartPicture::Pill, {0.95f, 0.75f, 0.2f, 1}, 6);
    // Nozzle would put the spawner on a separate mouth object, so it is added to the head directly
    // and needs its own ConfigureSpawner call.
    auto spray = head.AddComponent<liquid::Hydrell_Spawner>();
    ConfigureSpawner(*spray, liquid, {0.3f, 0.7f, 1, 1});
    head.AddComponent<gameplay::TransformToMouseDirection>()->w2 = spray;
}

// The liquid goes unused, but the parameter stays because the prop table stores builders under one
// function pointer type.
void BuildStirrer(GameObject& root, const PropLiquid& /*liquid*/) {
    // Parked beside its stand until the pointer takes it.
    Part(root, "Stand", {0, 0.5f}, {1.6f, 1}, PartPicture::Panel, {0.4f, 0.42f, 0.48f, 1}, 3);
    GameObject& paddle = Holder(root, "StirPaddle", {0, 1.8f});
    auto body = paddle.AddComponent<Rigidbody2D>();
    // A kinematic body is moved by script and ignores gravity and impacts, so the paddle stays on
    // its stand until it is moved.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto round = paddle.AddComponent<CircleCollider2D>();
    // Half of the ball's 1.8 diameter. The holder is unscaled, so the radius is in world units,
    // and the ball is drawn without a collider of its own.
    round->SetRadius(0.9f);
    Part(paddle, "Ball", {0, 0}, {1.8f, 1.8f}, PartPicture::Disc, {0.95f, 0.55f, 0.2f, 1}, 9);
    Part(paddle, "Shine", {-0.3f, 0.3f}, {0.5f, 0.5f}, PartPicture::Halo, {1, 1, 1, 0.7f}, 10);
    paddle.AddComponent<gameplay::MouseColliderController>()->col = round;
}

}  // namespace content::props
