#include "liquid/ParticleTemplate.h"

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "liquid/MetaballParticleClass.h"

namespace liquid {

using namespace engine;

void RegisterParticleTemplate() {
    if (Assets::HasTemplate(kParticleTemplateName)) return;
    Assets::RegisterTemplate(kParticleTemplateName, [](GameObject& root) {
        root.tag = MetaballParticleClass::kLiquidTag;
        root.layer = LayerMask::NameToLayer("Water");
        auto sprite = std::make_shared<Sprite>();
        // A soft dot of 64 pixels sized to the collider; the renderer supplies the texture.
        sprite->width = 64;
        sprite->height = 64;
        sprite->pixelsPerUnit = 64 / (kPicturePerDiameter * 2 * kTemplateColliderRadius);
        root.AddComponent<SpriteRenderer>()->sprite = sprite;
        auto& trail = *root.AddComponent<TrailRenderer>();
        trail.time = 0.1f;
        trail.startWidth = 0.4f;
        trail.endWidth = 0.4f;
        // A round soft dot looks the same at any angle, so its transform need not turn.
        root.AddComponent<Rigidbody2D>()->SetTransformFollowsRotation(false);
        root.AddComponent<CircleCollider2D>()->SetRadius(kTemplateColliderRadius);
        root.AddComponent<MetaballParticleClass>()->MObject = root;
    });
}

GameObject& ParticleTemplate() {
    RegisterParticleTemplate();
    return *Assets::Template(kParticleTemplateName);
}

}  // namespace liquid
