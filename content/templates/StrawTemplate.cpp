/*
 * Builds a straw as one child under the root that carries the sprite, a kinematic body and a
 * trigger box. The picture's maker is registered under the look's key before the child that names
 * it is added.
 */
#include "content/templates/StrawTemplate.h"

#include "content/templates/ItemLayers.h"
#include "content/templates/ItemPicture.h"
#include "content/templates/StrawPicture.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace content::templates {

void BuildStraw(engine::GameObject& root, const StrawLook& look) {
    const int layer = engine::LayerMask::NameToLayer(kItemLayer);
    root.layer = layer;
    const std::string picture = "straw/" + look.key;
    // Looks that share a key share the first one's picture, so a different style or colour needs
    // its own key.
    if (!engine::AssetRegistry::Has<engine::Sprite>(picture)) {
        // The look is captured by value, so the maker does not depend on the caller's object.
        engine::AssetRegistry::RegisterMaker<engine::Sprite>(picture, [look]() {
            StrawPicture drawn = DrawStraw(look);
            return MakeSprite(std::move(drawn.pixels), drawn.pixelsPerMetre, drawn.pivot);
        });
    }
    engine::GameObject& straw = AddPicture(root, "Straw", picture, kStrawOrder);
    straw.layer = layer;
    straw.transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -kStrawLean));
    auto body = straw.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto collider = straw.AddComponent<engine::BoxCollider2D>();
    collider->SetSize({2 * kStrawHalfWidth, kStrawLength});
    // Moves the box up half its length, so it spans 0 to 11 from the lower end.
    collider->SetOffset({0, kStrawLength * 0.5f});
    collider->SetIsTrigger(true);
    // Nobody listens to the liquid running past it.
    collider->SetCallbackLayers(~engine::LayerMask::GetMask({kLiquidLayer}));
}

}  // namespace content::templates
