/*
 * Builds the small scene that the liquid's rendering tests draw. `FluidRig::Build` lays out two
 * cameras and a quad, and `Pool` adds spawners that fill a box with particles from a registered
 * template. The effect camera draws the particles into a texture, and the quad shows that texture
 * to the main camera through one material, which the rig, the quad's renderer and each pool share.
 * A test builds the rig first, then adds pools, and has to run frames before any liquid can be
 * seen.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "liquid/ColliderFiller.h"
#include "liquid/FluidRenderer.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/ParticleTemplate.h"
#include "liquid/ResizeQuadEffectController.h"

namespace liquid_render_test {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

inline constexpr const char* kTestParticle = "tests/RenderFluidParticle";
// Width of a particle's picture in world units. Neighbours sit 0.86 apart, so their pictures
// overlap by 1.62 - 0.86 = 0.76 units.
inline constexpr float kDotSize = 1.62f;

/// The liquid's particle at scale 1 with a picture wide enough for touching particles to merge.
inline void RegisterTestParticle() {
    // Each pool calls this function, so a repeated call must leave the registered template alone.
    if (engine::Assets::HasTemplate(kTestParticle)) return;
    liquid::RegisterParticleTemplate();
    engine::Assets::RegisterTemplate(kTestParticle, [](GameObject& root) {
        // The liquid's own builder runs on the root first, because the lines below change the
        // renderer and collider it puts there.
        engine::Assets::FindBuilder(liquid::kParticleTemplateName)(root);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = 64;
        sprite->height = 64;
        // 64 pixels at 64 / 1.62 = 39.5 pixels per unit give a picture 1.62 units wide. The pixel
        // count can change without changing that width, as long as both places use the same
        // number.
        sprite->pixelsPerUnit = 64 / kDotSize;
        root.GetComponent<engine::SpriteRenderer>()->sprite = sprite;
        // The grid's spacing, as the pools' spawners set it too.
        root.GetComponent<engine::CircleCollider2D>()->SetRadius(0.43f);
    });
}

/// The fluid's scene parts as the game's scenes hold them: a main camera, "1-EffectCamera" under
/// it drawing the "Water" layer, and "EffectQuad" under that with the fluid material.
struct FluidRig {
    // The raw pointers refer to objects of the scene and own nothing, so they are usable only
    // while that scene lives. They are null until `Build` fills them.
    engine::Camera* main = nullptr;
    engine::Camera* effect = nullptr;
    GameObject* quad = nullptr;
    liquid::ResizeQuadEffectController* controller = nullptr;
    liquid::FluidRenderer* fluid = nullptr;
    std::shared_ptr<engine::Material> material;

    static FluidRig Build(float viewSize, int sampleSize, Color background) {
        const int water = engine::LayerMask::NameToLayer("Water");
        FluidRig rig;
        GameObject& main = GameObject::Create("Main Camera");
        main.tag = "MainCamera";
        main.transform().SetPosition({0, 0, -10});
        rig.main = main.AddComponent<engine::Camera>().Get();
        rig.main->orthographicSize = viewSize;
        rig.main->backgroundColor = background;
        // Hides the particles themselves from the main camera, which sees the liquid only by way
        // of the quad.
        rig.main->cullingMask = engine::LayerMask::Everything & ~(1u << water);
        GameObject& effect = GameObject::Create(liquid::FluidRenderer::kEffectCameraName, main);
        effect.transform().SetPosition({0, 0, -10});
        rig.effect = effect.AddComponent<engine::Camera>().Get();
        rig.effect->orthographicSize = viewSize;
        rig.effect->cullingMask = 1u << water;
        rig.effect->depth = -1;
        rig.material = std::make_shared<engine::Material>("fluid");
        GameObject& quad = GameObject::Create(liquid::FluidRenderer::kQuadName, effect);
        // This layer is in the main camera's mask but not in the effect camera's, so the effect
        // camera does not draw the quad that displays its own texture.
        quad.layer = engine::LayerMask::NameToLayer("TransparentFX");
        quad.AddComponent<engine::MeshFilter>();
        quad.AddComponent<engine::MeshRenderer>()->material = rig.material;
        rig.controller = quad.AddComponent<liquid::ResizeQuadEffectController>().Get();
        rig.controller->sampleSize = sampleSize;
        rig.fluid = quad.AddComponent<liquid::FluidRenderer>().Get();
        // Half a picture, 0.81 units, is how far a particle's drawing reaches beyond its centre.
        rig.fluid->edgeMargin = kDotSize * 0.5f;
        rig.quad = &quad;
        return rig;
    }

    /// A spawner that fills the box (centre, size) with particles of its colour and look.
    liquid::Hydrell_Spawner& Pool(const std::string& name, Vector2 centre, Vector2 size, Color fill,
                                  Color stroke,
                                  liquid::EnumTypes look = liquid::EnumTypes::Regular) {
        RegisterTestParticle();
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition({centre.x, centre.y, 0});
        auto& box = *o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        // The box only marks the area to fill; as a trigger it does not push the particles out.
        box.SetIsTrigger(true);
        auto& spawner = *o.AddComponent<liquid::Hydrell_Spawner>();
        spawner.HydrellEmissionType = liquid::EmissionType::FillerCollider;
        spawner.DropObject = engine::Assets::Template(kTestParticle);
        spawner.DropCount = 400;
        spawner.size = 1;
        // Equals the radius in the particle template. The tests work out their sample points from
        // the spacing 2 * 0.43 = 0.86, so these values and those points have to change together.
        spawner.ColliderSize = 0.43f;
        spawner.TrailStartSize = 0;
        spawner.SimulateOnAwake = false;
        spawner.FillColor = fill;
        spawner.StrokeColor = stroke;
        spawner.HydrellType = look;
        spawner.WaterMaterial = material;
        auto& filler = *o.AddComponent<liquid::ColliderFiller>();
        filler.collider = box;
        filler.spawner = spawner;
        // The caller may still change the spawner's look before the next frames run, and destroys
        // its GameObject to remove the pool.
        return spawner;
    }
};

}  // namespace liquid_render_test
