#include "content/scenes/LiquidLab.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "content/scenes/LiquidLabController.h"
#include "content/scenes/LiquidLabHud.h"
#include "content/scenes/LiquidLabLook.h"
#include "content/scenes/LiquidLabShelf.h"
#include "content/scenes/SceneSprites.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraFit.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Text.h"
#include "liquid/FluidRenderer.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/ParticleTemplate.h"
#include "liquid/PhysicsSimulation.h"
#include "liquid/ResizeQuadEffectController.h"

namespace content {

using namespace engine;

namespace {

constexpr const char* kLabParticle = "content/LiquidLabParticle";
// Particles at scale 1 with the scenes' collider radius: the colour mixing looks for neighbours
// within 8 local radii, which stays a few particles wide.
constexpr float kParticleScale = 1.0f;

struct LiquidStyle {
    const char* name;
    Color fill;
    Color stroke;
    liquid::EnumTypes look;
    KeyCode key;
    bool blending;
};

// Poured in this order by the opening pour, so the juice lands on the lime. Only the juice
// blends: it takes on the lime's colour where the two meet, while water and lime, neither of
// which blends, keep a clean boundary. (A blending liquid mixes with every liquid it touches.)
const LiquidStyle kLiquids[3] = {
    {"Valve_Water",
     {0.10f, 0.45f, 1.00f, 1},
     {0.55f, 0.85f, 1.00f, 1},
     liquid::EnumTypes::Glossy,
     KeyCode::Alpha1,
     false},
    {"Valve_Lime",
     {0.35f, 0.80f, 0.20f, 1},
     {0.80f, 1.00f, 0.55f, 1},
     liquid::EnumTypes::Toon,
     KeyCode::Alpha2,
     false},
    {"Valve_Juice",
     {1.00f, 0.62f, 0.08f, 1},
     {1.00f, 0.88f, 0.45f, 1},
     liquid::EnumTypes::Regular,
     KeyCode::Alpha3,
     true},
};

/// A box of world size `size` centred at `at`: a picture and, when `solid`, a static collider.
GameObject& Box(const std::string& name, Vector2 at, Vector2 size,
                const std::shared_ptr<const Sprite>& sprite, Color color, int order, bool solid,
                GameObject* parent = nullptr) {
    GameObject& o =
        parent != nullptr ? GameObject::Create(name, *parent) : GameObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.transform().SetLocalScale({size.x, size.y * sprite->width / sprite->height, 1});
    auto& renderer = *o.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.sortingOrder = order;
    if (solid) o.AddComponent<BoxCollider2D>()->SetSize({1, sprite->height / sprite->width});
    return o;
}

/// `size` is the half-height on a wide screen; a narrow one shows more above and below, so the
/// glass and all three valves stay in view at any window shape.
Camera& MakeCamera(GameObject& o, float size, float halfWidth, uint32_t mask, float depth,
                   Color background) {
    auto& camera = *o.AddComponent<Camera>();
    camera.orthographicSize = size;
    camera.cullingMask = mask;
    camera.depth = depth;
    camera.backgroundColor = background;
    auto& fit = *o.AddComponent<CameraFit>();
    fit.contentHalfWidth = halfWidth;
    fit.contentHalfHeight = size;
    return camera;
}

}  // namespace

LiquidLabGlass GlassOf(const LiquidLabSettings& settings) {
    const float s = settings.scale > 0 ? settings.scale : 1;
    return {4.5f * s, -7 * s, 12 * s};
}

void BuildLiquidLab(Scene& /*scene*/, const LiquidLabSettings& settings) {
    RegisterSizedParticle(kLabParticle, kParticleDotWorldSize);
    const float s = settings.scale > 0 ? settings.scale : 1;
    const int water = LayerMask::NameToLayer("Water");
    const int fx = LayerMask::NameToLayer("TransparentFX");
    const uint32_t waterBit = 1u << water;
    const uint32_t fxBit = 1u << fx;
    const float viewSize = 11 * s;
    // The glass with its walls, the valves and a margin.
    const float viewHalfWidth = 6.5f * s;
    const Vector3 cameraAt{0, -1 * s, -10};

    // Cameras: the screen, the particle layer for the fluid, and the background it refracts.
    GameObject& main = GameObject::Create("Main Camera");
    main.tag = "MainCamera";
    main.transform().SetPosition(cameraAt);
    MakeCamera(main, viewSize, viewHalfWidth, LayerMask::Everything & ~waterBit, 0,
               {0.95f, 0.92f, 0.86f, 1});
    GameObject& effect = GameObject::Create(liquid::FluidRenderer::kEffectCameraName, main);
    effect.transform().SetPosition(cameraAt);
    MakeCamera(effect, viewSize, viewHalfWidth, waterBit, -1, {0, 0, 0, 0});
    GameObject& background = GameObject::Create(liquid::FluidRenderer::kBackgroundCameraName, main);
    background.transform().SetPosition(cameraAt);
    MakeCamera(background, viewSize, viewHalfWidth, LayerMask::Everything & ~waterBit & ~fxBit, -2,
               {0.95f, 0.92f, 0.86f, 1});

    auto fluid = std::make_shared<Material>("fluid");
    GameObject& quad = GameObject::Create(liquid::FluidRenderer::kQuadName, effect);
    quad.layer = fx;
    quad.AddComponent<MeshFilter>();
    quad.AddComponent<MeshRenderer>()->material = fluid;
    quad.AddComponent<liquid::ResizeQuadEffectController>()->sampleSize = settings.sampleSize;
    // Visible liquid reaches about three quarters of the picture's radius past a centre.
    quad.AddComponent<liquid::FluidRenderer>()->edgeMargin =
        kParticleDotWorldSize * kParticleScale * 0.5f;

    // The table and the glass on it.
    const LiquidLabGlass shape = GlassOf(settings);
    const float inner = shape.innerHalfWidth;
    const float wall = 0.8f;
    const float floorY = shape.floorY;
    const float glassHeight = shape.height;
    auto plain = UnitWideSprite(MakeRoundedRect(64, 64, 6));
    auto glassPicture = UnitWideSprite(MakeGradient(16, 64, {1, 1, 1, 1}, {0.85f, 0.92f, 1, 1}));
    // Wide enough for the tallest view a narrow window gets.
    Box("Wall", {0, cameraAt.y}, {4 * viewSize, 6 * viewSize},
        UnitWideSprite(StripedWallpaper(16, {0.95f, 0.92f, 0.86f, 1}, {0.88f, 0.82f, 0.72f, 1})),
        Color::white(), -10, false);
    Box("Table", {0, floorY - wall - 20 * s}, {120 * s, 40 * s}, plain, {0.55f, 0.36f, 0.22f, 1},
        -5, true);
    GameObject& glass = GameObject::Create("Glass");
    Box("Glass_Back", {0, floorY + glassHeight / 2}, {2 * inner, glassHeight}, glassPicture,
        {0.8f, 0.9f, 1, 0.18f}, -2, false, &glass);
    Box("Glass_Bottom", {0, floorY - wall / 2}, {2 * inner + 2 * wall, wall}, glassPicture,
        {0.75f, 0.88f, 1, 0.85f}, 5, true, &glass);
    for (float side : {-1.0f, 1.0f}) {
        Box(side < 0 ? "Glass_Left" : "Glass_Right",
            {side * (inner + wall / 2), floorY + glassHeight / 2 - wall / 2},
            {wall, glassHeight + wall}, glassPicture, {0.75f, 0.88f, 1, 0.85f}, 5, true, &glass);
        // A bright line along the inner face: the liquid meets the glass there.
        Box(side < 0 ? "Glass_LeftRim" : "Glass_RightRim",
            {side * (inner + 0.06f), floorY + glassHeight / 2}, {0.12f, glassHeight}, plain,
            {1, 1, 1, 0.75f}, 6, false, &glass);
    }

    // Three valves, each its own liquid.
    GameObject& lab = GameObject::Create("LiquidLab");
    lab.AddComponent<liquid::PhysicsSimulation>();
    auto& controller = *lab.AddComponent<LiquidLabController>();
    controller.introPourSeconds = settings.introPourSeconds;
    auto nozzle = UnitWideSprite(MakeRoundedRect(64, 64, 16));
    // Liquid slides rather than heaps: no friction (Box2D takes the geometric mean, so the walls
    // lose theirs against it too) and no bounce, or a pour keeps the surface boiling.
    auto slippery = std::make_shared<PhysicsMaterial2D>();
    slippery->friction = 0;
    slippery->bounciness = 0;
    // The walls are 0.8 thick and nothing liquid moves 40 m/s, so time-of-impact checks against
    // them only cost time.
    PhysicsWorld::Get().SetContinuousPhysics(false);
    const std::optional<liquid::EnumTypes> chosenLook = LiquidLabLook();
    for (int i = 0; i < 3; ++i) {
        const LiquidStyle& style = kLiquids[i];
        Vector2 at{(static_cast<float>(i) - 1) * 3 * s, floorY + glassHeight + 3 * s};
        GameObject& valve =
            Box(style.name, at, {1.4f, 1.0f}, nozzle, {0.3f, 0.3f, 0.32f, 1}, 6, false);
        GameObject& cap =
            Box("Cap", at + Vector2{0, 0.7f}, {1.6f, 0.5f}, nozzle, style.fill, 7, false, &valve);
        // The spawner takes the "Water" layer for itself, so it sits on an object of its own.
        GameObject& spout = GameObject::Create("Spout", valve);
        spout.transform().SetPosition({at.x, at.y - 0.6f, 0});
        auto& spawner = *spout.AddComponent<liquid::Hydrell_Spawner>();
        spawner.DropObject = Assets::Template(kLabParticle);
        spawner.DropCount = settings.particlesPerValve;
        spawner.SimulateOnAwake = false;
        spawner.DelayBetweenParticles = settings.delayBetweenParticles;
        spawner.Speed = settings.pourSpeed;
        spawner.LifeTime = settings.particleLifeTime;
        spawner.size = kParticleScale;
        spawner.ColliderSize = kParticleColliderRadius;
        spawner.FillColor = style.fill;
        spawner.StrokeColor = style.stroke;
        spawner.TintColor = style.fill;
        spawner.HydrellType = chosenLook.value_or(style.look);
        spawner.LinearDrag = kParticleLinearDrag;
        spawner.Blending = style.blending;
        spawner.PhysicMat = slippery;
        spawner.WaterMaterial = fluid;
        // The picture streaks along the velocity instead: a trail thresholds into a needle.
        spawner.TrailStartSize = 0;
        controller.valves.push_back(
            {spawner, cap.GetComponent<SpriteRenderer>(), style.key, {1.2f, 1.2f}, false});
    }
    const LiquidLabHudLines hud = BuildLiquidLabHud();
    controller.lookLabel = hud.look;

    // The shelf on the table to the right of the glass; its props pour the lab's liquid.
    auto& shelf = *lab.AddComponent<LiquidLabShelf>();
    shelf.liquid = {
        kLabParticle,   fluid, slippery, kParticleColliderRadius,
        kParticleScale, 90,    5,        chosenLook.value_or(liquid::EnumTypes::Glossy)};
    const float tableTop = floorY - wall;
    shelf.spot = {inner + wall + 5.5f, tableTop};
    shelf.wideSpot = {0, floorY + glassHeight - 0.4f};
    shelf.glassCentre = {cameraAt.x, cameraAt.y};
    shelf.glassHalfSize = {viewHalfWidth, viewSize};
    shelf.view = main.transform();
    for (GameObject* camera : {&main, &effect, &background})
        shelf.fits.push_back(camera->GetComponent<CameraFit>());
    shelf.label = hud.shelf;
    shelf.Show(settings.shelf ? settings.shelf : LiquidLabShelfProp());
    Log::Info(
        "LiquidLab: hold a valve (mouse or keys 1, 2, 3) to pour; L changes the looks, D "
        "drains the glass, arrow keys or a right-button drag tilt gravity, P puts the next prop "
        "on the shelf, Escape leaves");
}

void RegisterLiquidLab() {
    if (SceneRegistry::Find(kLiquidLabScene)) return;
    SceneRegistry::Register({kLiquidLabScene, "content/scenes/LiquidLab", -1,
                             [](Scene& scene) { BuildLiquidLab(scene); }});
}

}  // namespace content
