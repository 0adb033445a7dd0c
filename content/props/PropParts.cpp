/*
 * Supplies the building blocks that the props are assembled from. The helpers for parts, holders,
 * nozzles and particle effects go through Child, which creates an object under a parent and sets
 * its local place and turn. Part then scales its object to size, while holders and nozzle roots
 * stay unscaled so that what hangs below them keeps world units. Effects and sounds are created
 * idle and returned as references for gameplay components to start.
 */
#include "content/props/PropParts.h"

#include <memory>

#include "content/audio/SynthesizedSounds.h"
#include "content/scenes/SceneSprites.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using namespace engine;

namespace {

// The pictures are made one unit wide, so a part's local scale equals its size in world units.
std::shared_ptr<const Sprite> PictureOf(PartPicture picture) {
    switch (picture) {
        case PartPicture::Panel:
            return UnitWideSprite(MakeRoundedRect(64, 64, 10));
        case PartPicture::Pill:
            // A corner radius of 30 on a 64 pixel square is almost half its side, so the ends come
            // out nearly round.
            return UnitWideSprite(MakeRoundedRect(64, 64, 30));
        case PartPicture::Disc:
            return UnitWideSprite(MakeSolidCircle(64));
        case PartPicture::Halo:
            return UnitWideSprite(MakeSoftCircle(64));
    }
    // Reached only by a value outside the enum; it draws a plain square instead of returning null.
    return UnitWideSprite(MakeWhitePixel());
}

GameObject& Child(GameObject& parent, const std::string& name, Vector2 at, float degrees) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.transform().SetLocalEulerAngles({0, 0, degrees});
    return o;
}

}  // namespace

GameObject& Part(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                 PartPicture picture, Color color, int order, bool solid, float degrees) {
    GameObject& o = Child(parent, name, at, degrees);
    // Children of a part would inherit this scale and be stretched, so hang them on a Holder
    // instead.
    o.transform().SetLocalScale({size.x, size.y, 1});
    auto renderer = o.AddComponent<SpriteRenderer>();
    renderer->sprite = PictureOf(picture);
    renderer->color = color;
    renderer->sortingOrder = order;
    if (solid) {
        // Colliders have unit size and grow with the object's scale: a disc of size 2 with radius
        // 0.5 ends up with a world radius of 1. Give solid discs equal width and height, since a
        // circle collider can't follow an ellipse.
        if (picture == PartPicture::Disc)
            o.AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        else
            o.AddComponent<BoxCollider2D>()->SetSize({1, 1});
    }
    return o;
}

GameObject& Holder(GameObject& parent, const std::string& name, Vector2 at, float degrees) {
    return Child(parent, name, at, degrees);
}

// The returned spawner sits on the inner mouth object, so gameObject() on it gives the mouth and
// not the spout. Components that callers add there share the object with the spawner.
liquid::Hydrell_Spawner& Nozzle(GameObject& parent, const std::string& name, Vector2 at,
                                float degrees, const PropLiquid& liquid, Color fill) {
    GameObject& spout = Child(parent, name, at, degrees);
    // Spout and rim are drawn without colliders, so they can't block the drops leaving between
    // them.
    Part(spout, "Spout", {0, 0.35f}, {0.8f, 0.9f}, PartPicture::Panel, {0.32f, 0.33f, 0.36f, 1}, 6);
    Part(spout, "Rim", {0, -0.05f}, {1.0f, 0.25f}, PartPicture::Pill, fill, 7);
    // The mouth lies at -0.3, just under the rim's lower edge at -0.175, so drops appear below the
    // drawn nozzle.
    GameObject& mouth = Child(spout, name + "_Mouth", {0, -0.3f}, 0);
    auto spawner = mouth.AddComponent<liquid::Hydrell_Spawner>();
    ConfigureSpawner(*spawner, liquid, fill);
    return *spawner;
}

Ref<ParticleSystem> SteamPuff(GameObject& parent, Vector2 at) {
    GameObject& o = Child(parent, "Steam", at, 0);
    auto steam = o.AddComponent<ParticleSystem>();
    steam->playOnAwake = false;
    steam->looping = false;
    steam->duration = 0.25f;
    // Over the 0.25 s duration this gives about 10 particles per puff.
    steam->rateOverTime = 40;
    steam->startLifetime = 0.9f;
    steam->startSpeed = 2.2f;
    steam->startSize = 1.1f;
    // Negative gravity makes the steam drift upwards.
    steam->gravityModifier = -0.15f;
    steam->startColor = {0.92f, 0.94f, 0.97f, 0.75f};
    steam->fadeOut = true;
    steam->shape.angle = 30;
    steam->shape.radius = 0.3f;
    steam->sortingOrder = 12;
    return steam;
}

Ref<ParticleSystem> ConfettiBurst(GameObject& parent, Vector2 at) {
    GameObject& o = Child(parent, "Confetti", at, 0);
    auto confetti = o.AddComponent<ParticleSystem>();
    confetti->playOnAwake = false;
    confetti->looping = false;
    confetti->duration = 0.2f;
    // About 32 pieces per burst: 160 a second for 0.2 s.
    confetti->rateOverTime = 160;
    confetti->startLifetime = 1.4f;
    confetti->startSpeed = 7;
    confetti->startSize = 0.35f;
    confetti->gravityModifier = 0.6f;
    confetti->startColor = {1.0f, 0.78f, 0.25f, 1};
    confetti->fadeOut = true;
    confetti->shape.angle = 40;
    confetti->sortingOrder = 14;
    return confetti;
}

// Plays a registered clip when one has this name and synthesizes it otherwise, so an asset can
// replace a generated sound without changes to the callers.
Ref<AudioSource> Sound(GameObject& parent, const std::string& clip) {
    GameObject& o = GameObject::Create("Sound_" + clip, parent);
    auto source = o.AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = 0.6f;
    source->clip = AssetRegistry::TryFind<AudioClip>(clip);
    if (!source->clip) source->clip = SynthesizeSound(clip);
    return source;
}

// Builds a world-space canvas with one text line stretched over it. The board is sized in canvas
// units and scaled back down, so `size` stays in world units for the caller.
Ref<Text> WorldText(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                    const std::string& text, Color color) {
    // Canvas units are a hundredth of a world unit, so font sizes read like the interface's.
    constexpr float kUnitsPerWorld = 100;
    // The rectangle comes first: a canvas adds its own only once it wakes, which a scene
    // being built defers.
    GameObject& board = RectTransform::Create(name, parent).gameObject();
    auto canvas = board.AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->sortingOrder = 20;
    // Enabled as an overlay, it took the screen's size and scale: let go of them first.
    canvas->FitToScreen();
    // A rectangle's place is its anchored position, in the parent's units.
    canvas->rectTransform().SetAnchoredPosition(at);
    board.transform().SetLocalPosition({at.x, at.y, 0});
    board.transform().SetLocalRotation(Quaternion::identity());
    board.transform().SetLocalScale({1 / kUnitsPerWorld, 1 / kUnitsPerWorld, 1});
    // A size of {4, 1} becomes 400 by 100 canvas units, which the 0.01 scale brings back to 4 by 1
    // in the world.
    canvas->rectTransform().SetSizeDelta(size * kUnitsPerWorld);
    RectTransform& line = RectTransform::Create("Text", board);
    line.Stretch();
    auto label = line.gameObject().AddComponent<Text>();
    label->text = text;
    label->color = color;
    // The font takes 36% of the board's height: a board 1 unit high gets size 36.
    label->fontSize = size.y * kUnitsPerWorld * 0.36f;
    label->fontStyle = FontStyle::Bold;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

}  // namespace content::props
