/*
 * Builds two conveyor props: a row of plates passing under a tap, and a single basket whose catch
 * is shown on a scoreboard. Belt draws the still scenery, while Carrier makes the bodies handed to
 * the Mover through its Plates list. Each tap is run by a PourControl. The trigger child's name is
 * shared with the Mover, so it must come from the Mover's constant.
 */
#include <algorithm>
#include <string>

#include "content/props/PourControl.h"
#include "content/props/PropBuilders.h"
#include "content/props/PropParts.h"
#include "content/props/SpawnerHooks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "gameplay/props/ActionDispatcher.h"
#include "gameplay/props/Mover.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

namespace {

// The mover wraps plates at world x -10 and 11: the belt is drawn for a root at x = 0.
constexpr float kBeltCentre = (gameplay::Mover::kLeftEnd + gameplay::Mover::kRightEnd) / 2;
// The extra 2.4 carries the belt 1.2 past each wrap point, from -11.2 to 12.2.
constexpr float kBeltLength = gameplay::Mover::kRightEnd - gameplay::Mover::kLeftEnd + 2.4f;
// Pours onto the plates near the left end, clear of whatever stands in the middle.
constexpr engine::Vector2 kTapAt{-6.5f, 4.4f};

/// A kinematic carrier with a "trigger" area above it; `walls` makes it a basket.
GameObject& Carrier(GameObject& parent, const std::string& name, float x, float width, bool walls,
                    Color color) {
    // At 1.1 the 0.4-high plate has its underside at 0.9, just on top of the belt (0.55 + 0.35).
    GameObject& carrier = Holder(parent, name, {x, 1.1f});
    carrier.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Part(carrier, "Plate", {0, 0}, {width, 0.4f}, PartPicture::Panel, color, 4, true);
    const float wallHeight = walls ? 1.8f : 0.9f;
    for (float side : {-1.0f, 1.0f}) {
        Part(carrier, side < 0 ? "RimL" : "RimR", {side * (width / 2 - 0.12f), wallHeight / 2},
             {0.24f, wallHeight}, PartPicture::Pill, color, 4, true);
    }
    // The area starts at the plate's upper face, 0.2 above its centre. It is 0.5 narrower than the
    // carrier to fit between the rims: for a width of 3.5 it reaches 1.5 to each side, and the
    // rims begin at 1.51.
    GameObject& trigger =
        Holder(carrier, gameplay::Mover::kTriggerChild, {0, wallHeight / 2 + 0.2f});
    auto area = trigger.AddComponent<BoxCollider2D>();
    area->SetSize({width - 0.5f, wallHeight});
    area->SetIsTrigger(true);
    return carrier;
}

void Belt(GameObject& root) {
    const Color rubber{0.2f, 0.21f, 0.24f, 1};
    Part(root, "Belt", {kBeltCentre, 0.55f}, {kBeltLength, 0.7f}, PartPicture::Panel, rubber, 2);
    for (float x = gameplay::Mover::kLeftEnd; x <= gameplay::Mover::kRightEnd; x += 3)
        Part(root, "Roller", {x, 0.6f}, {0.6f, 0.6f}, PartPicture::Disc, {0.55f, 0.57f, 0.6f, 1},
             3);
}

}  // namespace

void BuildPlateConveyor(GameObject& root, const PropLiquid& liquid) {
    Belt(root);
    auto mover = root.AddComponent<gameplay::Mover>();
    const Color plateColors[] = {{0.85f, 0.35f, 0.3f, 1}, {0.3f, 0.5f, 0.85f, 1}};
    int i = 0;
    // Five plates, from -8 to 9; the step is exact in binary, so the last one is not lost to
    // rounding. Round the wrap, 21 long, the remaining gap is 4, still more than a plate's width
    // of 3.5.
    for (float x = -8; x <= 9; x += 4.25f, ++i) {
        GameObject& plate =
            Carrier(root, "Plate" + std::to_string(i), x, 3.5f, false, plateColors[i % 2]);
        mover->Plates.push_back(plate);
    }
    auto& tap = Nozzle(root, "Tap", kTapAt, 0, liquid, {0.95f, 0.45f, 0.6f, 1});
    auto control = root.AddComponent<PourControl>();
    control->spawner = tap;
    control->introSeconds = 3;
}

void BuildScoreBasket(GameObject& root, const PropLiquid& liquid) {
    Belt(root);
    auto mover = root.AddComponent<gameplay::Mover>();
    mover->speed_Amount = 1.4f;
    GameObject& basket = Carrier(root, "Basket", -3, 2.8f, true, {0.75f, 0.5f, 0.3f, 1});
    mover->Plates.push_back(basket);

    auto& tap = Nozzle(root, "Tap", kTapAt, 0, liquid, {0.3f, 0.75f, 1, 1});
    // Used without a null test because Carrier creates this child for every carrier.
    auto* area = basket.transform().Find(gameplay::Mover::kTriggerChild);
    tap.ShapeFillColliders = {area->gameObject().GetComponent<BoxCollider2D>()};
    tap.ShapeFillColliderCount = 1;
    // Six drops as a share of the total: 300 drops give 0.02. The max avoids dividing by zero, and
    // a later change of DropCount does not update the value.
    tap.ShapeFillAccuracy = 6.0f / static_cast<float>(std::max(1, tap.DropCount));
    auto control = root.AddComponent<PourControl>();
    control->spawner = tap;
    control->introSeconds = 5;

    GameObject& board = Holder(root, "Scoreboard", {-13, 2.5f});
    Part(board, "Panel", {0, 0}, {2.6f, 1.8f}, PartPicture::Panel, {0.16f, 0.18f, 0.26f, 1}, 8);
    auto dispatcher = board.AddComponent<gameplay::ActionDispatcher>();
    dispatcher->TextScore =
        WorldText(board, "Score", {0, 0}, {2.4f, 1.6f}, "0", {1, 0.85f, 0.3f, 1});
    dispatcher->audio = Sound(board, "RainingCoin");
    dispatcher->confetti = ConfettiBurst(board, {0, 0.8f});
    // Links tap and scoreboard, so it comes after both exist.
    auto hooks = tap.gameObject().AddComponent<SpawnerHooks>();
    hooks->spawner = tap;
    hooks->scorer = dispatcher;
}

}  // namespace content::props
