#include <memory>

#include "content/props/PourControl.h"
#include "content/props/PropBuilders.h"
#include "content/props/PropParts.h"
#include "content/props/SpawnerHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/Rotation.h"
#include "gameplay/props/SimpleRotation.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

namespace {

void Post(GameObject& root, float height, Color color) {
    Part(root, "Post", {0, height / 2}, {0.5f, height}, PartPicture::Panel, color, 2);
    Part(root, "Foot", {0, 0.15f}, {2.4f, 0.3f}, PartPicture::Panel, color, 2, true);
}

}  // namespace

void BuildPaddle(GameObject& root, const PropLiquid& liquid) {
    const Color wood{0.62f, 0.42f, 0.26f, 1};
    Post(root, 4, wood);
    // The blade lies along the pivot's y axis: between 110 and 137 degrees it rocks about a
    // slope of some 33 degrees, tipping the pour one way and then the other.
    GameObject& pivot = Holder(root, "Pivot", {0, 4}, 123);
    pivot.AddComponent<gameplay::Rotation>()->amount = 0.6f;
    Part(pivot, "Blade", {0, 0}, {0.45f, 6.5f}, PartPicture::Pill, {0.3f, 0.72f, 0.45f, 1}, 4,
         true);
    Part(pivot, "Hub", {0, 0}, {0.8f, 0.8f}, PartPicture::Disc, {0.2f, 0.22f, 0.25f, 1}, 5);
    auto& tap = Nozzle(root, "Tap", {-1.5f, 8.2f}, 0, liquid, {0.2f, 0.55f, 1, 1});
    auto control = root.AddComponent<PourControl>();
    control->spawner = tap;
}

void BuildTippingBucket(GameObject& root, const PropLiquid& liquid) {
    const Color metal{0.5f, 0.55f, 0.6f, 1};
    Post(root, 3.2f, {0.62f, 0.42f, 0.26f, 1});
    // A kinematic bucket hinged on the post's top: its body turns, the liquid slides out.
    GameObject& bucket = Holder(root, "Bucket", {0, 3.6f});
    auto body = bucket.AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    Part(bucket, "Bottom", {0, 0.2f}, {3.2f, 0.35f}, PartPicture::Panel, metal, 4, true);
    Part(bucket, "WallL", {-1.5f, 1.5f}, {0.3f, 2.8f}, PartPicture::Panel, metal, 4, true);
    Part(bucket, "WallR", {1.5f, 1.5f}, {0.3f, 2.8f}, PartPicture::Panel, metal, 4, true);
    GameObject& inside = Holder(bucket, "Inside", {0, 1.1f});
    auto fill = inside.AddComponent<BoxCollider2D>();
    fill->SetSize({2.6f, 1.4f});
    fill->SetIsTrigger(true);

    auto& tap = Nozzle(root, "Tap", {0, 8.2f}, 0, liquid, {0.25f, 0.8f, 0.7f, 1});
    tap.ShapeFillColliders = {fill};
    tap.ShapeFillColliderCount = 1;
    // Half a dozen drops in its middle fill it; it never holds the whole pool.
    tap.ShapeFillAccuracy = 6.0f / static_cast<float>(std::max(1, tap.DropCount));
    auto control = root.AddComponent<PourControl>();
    control->spawner = tap;
    control->introSeconds = 3;

    auto tipping = bucket.AddComponent<gameplay::SimpleRotation>();
    tipping->rb = body;
    tipping->hydrell = tap;
    auto hooks = tap.gameObject().AddComponent<SpawnerHooks>();
    hooks->spawner = tap;
    hooks->tipped = tipping;
}

}  // namespace content::props
