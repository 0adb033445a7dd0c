#include "content/templates/ToppingTemplate.h"

#include <memory>

#include "content/templates/EffectTemplate.h"
#include "content/templates/EmojiPicture.h"
#include "content/templates/ItemLayers.h"
#include "content/templates/ItemPicture.h"
#include "ending/ToppingVfx.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/FloatingTopping.h"

namespace content::templates {

namespace {

// Sharp at a phone's resolution; the picture is about 2 m wide on a view 22 m tall.
constexpr int kEmojiPixels = 112;
// Emoji leave some room inside their square; the collider hugs what is drawn.
constexpr float kColliderPerSize = 0.4f;
constexpr float kToppingMass = 0.35f;

}  // namespace

void BuildTopping(engine::GameObject& root, const ToppingLook& look) {
    root.layer = engine::LayerMask::NameToLayer(kItemLayer);
    auto body = root.AddComponent<engine::Rigidbody2D>();
    // Lighter than the liquid's particles (0.58 kg each), so the pool carries it like a float.
    body->SetUseAutoMass(false);
    body->SetMass(kToppingMass);
    body->SetDrag(0.6f);
    body->SetAngularDrag(1.5f);
    auto collider = root.AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(look.size * kColliderPerSize);
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->friction = 0.3f;
    material->bounciness = 0.1f;
    collider->SetSharedMaterial(material);
    auto floating = root.AddComponent<gameplay::FloatingTopping>();
    floating->WaterLayer = engine::LayerMask::GetMask({kLiquidLayer});
    floating->ForceAccel = kToppingForceAccel;

    const std::string picture = "topping/" + look.key;
    if (!engine::AssetRegistry::Has<engine::Sprite>(picture)) {
        const std::string icon = look.icon;
        const float size = look.size;
        engine::AssetRegistry::RegisterMaker<engine::Sprite>(picture, [icon, size]() {
            engine::PixelBuffer pixels = EmojiPicture(icon, kEmojiPixels);
            const float perMetre = static_cast<float>(pixels.width) / (size * 1.16f);
            return MakeSprite(std::move(pixels), perMetre);
        });
    }
    AddPicture(root, "Picture", picture, kToppingOrder);

    if (look.effect.Type != gameplay::EndingType::None) {
        root.AddComponent<ending::ToppingVfx>()->Vfx = EffectTemplate(look.effect.Type);
    }
}

}  // namespace content::templates
