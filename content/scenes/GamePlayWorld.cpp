/*
 * Builds the part of a level that is not interface: cameras, room, glass slot, liquid spawners and
 * drinking point. Layout constants are multiplied by one scale factor, in the cameras as well as
 * in the positions, so a larger level still fills the same part of the screen. BuildCameras comes
 * before BuildSpawners because it creates the fluid material, which the liquid quad and the
 * spawners then share. The helpers store what other code needs in the GamePlayWorld that is
 * returned.
 */
#include "content/scenes/GamePlayWorld.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/catalogue/CatalogueData.h"
#include "content/catalogue/LiquidStyle.h"
#include "content/level/StrawStand.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/SceneSprites.h"
#include "content/scenes/Start.h"
#include "content/templates/EmojiPicture.h"
#include "content/templates/ItemPicture.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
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
#include "gameplay/Ingredient.h"
#include "gameplay/level/GlassManager.h"
#include "gameplay/props/DestroyComponetWhenCollide.h"
#include "gameplay/props/Rotate.h"
#include "liquid/FluidRenderer.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/ParticleTemplate.h"
#include "liquid/PhysicsSimulation.h"
#include "liquid/ResizeQuadEffectController.h"

namespace content {

using namespace engine;
namespace layout = level_layout;

namespace {

// BuildSpawners registers the particle under this name and then looks it up by the same name; the
// world also hands the name out for props.
constexpr const char* kLevelParticle = "content/GamePlayParticle";
// Lies between the two stripe colours of the wallpaper and clears both cameras that do not draw
// the liquid.
const Color kWallColor{0.99f, 0.86f, 0.74f, 1};

// `at` is the centre and `size` the wanted size in world units. Position is set in world space but
// scale is local, so the size holds only under an unscaled parent.
GameObject& Panel(const std::string& name, GameObject& parent, Vector2 at, Vector2 size,
                  const std::shared_ptr<const Sprite>& sprite, Color color, int order) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SetPosition({at.x, at.y, 0});
    // The sprite is one unit wide, so its own height is height / width units, and the factor width
    // / height cancels that. The 4 by 64 wood picture is 16 units tall; for a wanted height of 12
    // the scale is 12 * 4 / 64 = 0.75, and 16 * 0.75 = 12.
    o.transform().SetLocalScale({size.x, size.y * sprite->width / sprite->height, 1});
    auto& renderer = *o.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.sortingOrder = order;
    return o;
}

// At scale 2 the half-height is 30.4 and the half-width 17.1, which keeps the 9:16 shape. The
// position is set in world space, so cameras made as children of the main one still coincide with
// it.
Camera& MakeCamera(GameObject& o, uint32_t mask, float depth, Color background, float s) {
    o.transform().SetPosition({0, 0, -10});
    auto& camera = *o.AddComponent<Camera>();
    camera.orthographicSize = layout::kViewHalfHeight * s;
    camera.cullingMask = mask;
    camera.depth = depth;
    camera.backgroundColor = background;
    // A wide window shows more at the sides; a narrow one more above and below.
    auto& fit = *o.AddComponent<CameraFit>();
    fit.contentHalfWidth = layout::kViewHalfWidth * s;
    fit.contentHalfHeight = layout::kViewHalfHeight * s;
    return camera;
}

// Three cameras share one view and draw in order of depth: the background at -2, the liquid at -1,
// the finished picture at 0. The object names come from FluidRenderer's constants, so both sides
// agree on them.
std::shared_ptr<Material> BuildCameras(GamePlayWorld& world, int sampleSize, float s) {
    const uint32_t waterBit = 1u << LayerMask::NameToLayer("Water");
    const int fx = LayerMask::NameToLayer("TransparentFX");
    const uint32_t fxBit = 1u << fx;
    GameObject& main = GameObject::Create("Main Camera");
    main.tag = "MainCamera";
    world.mainCamera =
        Ref<Camera>(MakeCamera(main, LayerMask::Everything & ~waterBit, 0, kWallColor, s));
    GameObject& effect = GameObject::Create(liquid::FluidRenderer::kEffectCameraName, main);
    // Sees the Water layer alone and clears to transparent, so places without liquid stay empty.
    MakeCamera(effect, waterBit, -1, {0, 0, 0, 0}, s);
    GameObject& background = GameObject::Create(liquid::FluidRenderer::kBackgroundCameraName, main);
    // Leaves out the quad's layer as well as the water, otherwise the liquid would end up in the
    // picture of what lies behind it.
    MakeCamera(background, LayerMask::Everything & ~waterBit & ~fxBit, -2, kWallColor, s);

    auto fluid = std::make_shared<Material>("fluid");
    GameObject& quad = GameObject::Create(liquid::FluidRenderer::kQuadName, effect);
    // Of the three cameras, only the main one has this layer in its mask, so the quad appears
    // once, in the final picture.
    quad.layer = fx;
    quad.AddComponent<MeshFilter>();
    quad.AddComponent<MeshRenderer>()->material = fluid;
    quad.AddComponent<liquid::ResizeQuadEffectController>()->sampleSize = sampleSize;
    // Half a dot's width is how far a dot reaches past the centre of its particle.
    quad.AddComponent<liquid::FluidRenderer>()->edgeMargin = kParticleDotWorldSize * 0.5f;
    return fluid;
}

// Sorting orders stack the room from the back: wall -10, shelf -9, table front -5, table top -4.
// The table is an object of its own, apart from the room, so that it can be switched separately.
void BuildRoom(GamePlayWorld& world, float s) {
    GameObject& room = GameObject::Create("Room");
    const float h = layout::kViewHalfHeight * s;
    const float tableTop = layout::kTableTop * s;
    // Wide and tall enough for any window shape.
    Panel("Wall", room, {0, 0}, {8 * h, 8 * h},
          UnitWideSprite(StripedWallpaper(32, {1.0f, 0.90f, 0.80f, 1}, {0.97f, 0.80f, 0.68f, 1})),
          Color::white(), -10);
    auto plain = UnitWideSprite(MakeRoundedRect(64, 64, 4));
    auto wood =
        UnitWideSprite(MakeGradient(4, 64, {0.78f, 0.50f, 0.30f, 1}, {0.62f, 0.37f, 0.21f, 1}));
    Panel("Shelf", room, {0, 6.5f * s}, {8 * h, 0.5f * s}, plain, {0.86f, 0.66f, 0.50f, 1}, -9);
    GameObject& table = GameObject::Create("Table");
    world.table = Ref<GameObject>(table);
    // Thick, so liquid running across it never tunnels without continuous collision.
    GameObject& top =
        Panel("Top", table, {0, tableTop - 0.5f}, {8 * h, 1}, plain, {0.86f, 0.56f, 0.34f, 1}, -4);
    // A unit box is enough because the object's scale stretches it to the panel. This relies on
    // the square 64 by 64 sprite, which leaves the vertical scale at exactly 1.
    top.AddComponent<BoxCollider2D>()->SetSize({1, 1});
    // Centred so that it begins where the top ends. At scale 1 the top runs from -6.2 down to
    // -7.2, and the front from -7.2 down to -19.2 around its centre at -13.2.
    Panel("Front", table, {0, tableTop - 1 - 6 * s}, {8 * h, 12 * s}, wood, Color::white(), -5);
}

/// One spawner per catalogue liquid, named by the liquid's key and carrying its Ingredient, all
/// above the glass until the set-up moves the recipe's under their valves.
void BuildSpawners(GamePlayWorld& world, const GamePlaySettings& settings,
                   const std::shared_ptr<Material>& fluid, float s) {
    // Must precede the template lookup below. It also runs when there is no catalogue, so the
    // particle name stored in the world is registered either way.
    RegisterSizedParticle(kLevelParticle, kParticleDotWorldSize);
    // Liquid slides rather than heaps: no friction and no bounce.
    auto slippery = std::make_shared<PhysicsMaterial2D>();
    slippery->friction = 0;
    slippery->bounciness = 0;
    // Walls are thick and nothing liquid moves fast enough to pass one in a step; time-of-impact
    // checks would only cost time.
    PhysicsWorld::Get().SetContinuousPhysics(false);
    GameObject& liquids = GameObject::Create("Liquids");
    const catalogue::CatalogueData* data = ShellCatalogue();
    // Without a catalogue the level still builds, with an empty spawner list.
    if (data == nullptr) return;
    for (const auto& item : data->Liquids) {
        // Skipped entries leave no gap: with the second of three missing, the third item gets
        // spawner index 1. Match spawners by key or Ingredient, not by catalogue index.
        if (!item) continue;
        GameObject& o = GameObject::Create(item->Key(), liquids);
        o.transform().SetPosition({0, (layout::kToppingDropY + 2) * s, 0});
        auto ingredient = o.AddComponent<gameplay::Ingredient>();
        ingredient->IngredientType = gameplay::IngredientType::Water;
        ingredient->Icon = item->Icon;
        auto& spawner = *o.AddComponent<liquid::Hydrell_Spawner>();
        spawner.DropObject = Assets::Template(kLevelParticle);
        spawner.DropCount = settings.particlesPerLiquid;
        spawner.SimulateOnAwake = false;
        spawner.DelayBetweenParticles = settings.delayBetweenParticles;
        spawner.Speed = settings.pourSpeed;
        spawner.LifeTime = settings.particleLifeTime;
        spawner.size = 1;
        spawner.ColliderSize = kParticleColliderRadius;
        spawner.LinearDrag = kParticleLinearDrag;
        // One physics material and one fluid material serve all the spawners, so changing either
        // object later affects every liquid that still uses it.
        spawner.PhysicMat = slippery;
        spawner.WaterMaterial = fluid;
        // The picture streaks along the velocity instead: a trail thresholds into a needle.
        spawner.TrailStartSize = 0;
        // Applied after the common values, so a liquid's own style has the last word; a liquid
        // without one keeps them.
        if (const auto* style = item->GetComponent<catalogue::LiquidStyle>()) {
            style->ApplyTo(spawner);
        }
        world.spawners.emplace_back(spawner);
    }
}

// The slot carries the scale itself, so a glass placed under it grows with the level. The topping
// and straw points are not its children and have the scale multiplied into their positions
// instead.
void BuildGlassSlot(GamePlayWorld& world, float s) {
    GameObject& slot = GameObject::Create("GlassManager");
    slot.transform().SetPosition({0, layout::kTableTop * s, 0});
    slot.transform().SetLocalScale({s, s, 1});
    world.glassManager = slot.AddComponent<gameplay::GlassManager>();
    GameObject& items = GameObject::Create("ItemSpawnPos");
    items.transform().SetPosition({0, layout::kToppingDropY * s, 0});
    world.itemSpawnPos = Ref<Transform>(items.transform());
    GameObject& straws = GameObject::Create("StrawSpawnPos");
    // On the floor of a flat glass, a little off the middle so the straw leans out over the rim;
    // then on the floor of whichever glass is shown.
    straws.transform().SetPosition({-0.6f * s, (layout::kTableTop + 1.1f) * s, 0});
    world.strawSpawnPos = Ref<Transform>(straws.transform());
    auto stand = straws.AddComponent<level::StrawStand>();
    stand->GlassSlot = Ref<Transform>(slot.transform());
    // The point given to the stand is the transform of the very object it sits on.
    stand->StrawPoint = world.strawSpawnPos;
}

/// A column beside the glass's pouring rim and a roof over the glass: whatever leaves the glass
/// while it is tipped to the right, or turned over, is drunk.
void BuildDrinkingPoint(GamePlayWorld& world, float s) {
    // Inactive while the glass is being filled; the drinking task lists it among the objects it
    // shows at its start.
    GameObject& point = GameObject::Create("DrinkingPoint");
    point.SetActive(false);
    struct Area {
        const char* name;
        Vector2 at;
        Vector2 size;
    };
    // The two boxes meet without a gap. At scale 1 Side covers x 6.6 to 12.6 and y -6.2 to 7.8,
    // while Over starts at y 7.8, ends at 13.8 and reaches 12.6 to either side. Changing one
    // offset means checking the other.
    const Area areas[] = {
        {"Side", {layout::kPouringSideX + 3, layout::kTableTop + 7}, {6, 14}},
        {"Over", {0, layout::kTableTop + 17}, {2 * layout::kPouringSideX + 12, 6}},
    };
    for (const Area& a : areas) {
        GameObject& area = GameObject::Create(a.name, point);
        area.transform().SetPosition({a.at.x * s, a.at.y * s, 0});
        auto box = area.AddComponent<BoxCollider2D>();
        box->SetSize(a.size * s);
        // As triggers the areas notice the liquid without pushing it back.
        box->SetIsTrigger(true);
        area.AddComponent<gameplay::DestroyComponetWhenCollide>();
    }
    world.drinkingPoint = Ref<GameObject>(point);

    // A thirsty face where the drink goes, so a player knows which way to tip.
    GameObject& view = GameObject::Create("DrinkView");
    view.transform().SetPosition(
        {(layout::kViewHalfWidth - 1.6f) * s, (layout::kTableTop + 13.2f) * s, 0});
    auto& face = *view.AddComponent<SpriteRenderer>();
    face.sprite = templates::MakeSprite(templates::EmojiPicture("\xF0\x9F\x98\x8B", 160), 64);
    face.sortingOrder = 9;
    // Kept apart from the drinking point because the turn to drinking shows the face one task
    // before the areas are switched on.
    view.SetActive(false);
    world.drinkView = Ref<GameObject>(view);

    GameObject& gravity = GameObject::Create("GravityRotate");
    gravity.AddComponent<gameplay::Rotate>();
    world.gravityRotate = Ref<GameObject>(gravity);
}

}  // namespace

GamePlayWorld BuildGamePlayWorld(const GamePlaySettings& settings) {
    GamePlayWorld world;
    // A scale of zero or less falls back to 1, so the sizes multiplied by it can't collapse or
    // turn negative.
    const float s = settings.scale > 0 ? settings.scale : 1;
    GameObject::Create("PhysicsSimulation").AddComponent<liquid::PhysicsSimulation>();
    std::shared_ptr<Material> fluid = BuildCameras(world, settings.sampleSize, s);
    world.fluid = fluid;
    world.particleTemplate = kLevelParticle;
    world.particleRadius = kParticleColliderRadius;
    BuildRoom(world, s);
    BuildGlassSlot(world, s);
    BuildSpawners(world, settings, fluid, s);
    BuildDrinkingPoint(world, s);
    return world;
}

}  // namespace content
